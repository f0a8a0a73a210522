#pragma once

#include <string_view>

#include "base/codes.h"

namespace dorvinal::iges {

/// The entity types that the reader reads or knowingly passes over. A file may hold any other number.
enum class Type {
  CircularArc = 100,
  CompositeCurve = 102,
  ConicArc = 104,
  CopiousData = 106,
  Plane = 108,
  Line = 110,
  ParametricSpline = 112,
  Point = 116,
  Matrix = 124,
  BSpline = 126,
  BSplineSurface = 128,
  CurveOnSurface = 142,
  TrimmedSurface = 144,
  AngularDimension = 202,
  DiameterDimension = 206,
  GeneralLabel = 210,
  Note = 212,
  Leader = 214,
  LinearDimension = 216,
  OrdinateDimension = 218,
  RadiusDimension = 222,
  GeneralSymbol = 228,
  SubfigureDefinition = 308,
  ColourDefinition = 314,
  Associativity = 402,
  Drawing = 404,
  Property = 406,
  SubfigureInstance = 408,
  View = 410,
};

/// An entry of the directory: what an entity is, how it looks, and where its parameters are.
struct Entry {
  Type listedType{};  ///< As the directory has it.
  Type type{};        ///< As the first parameter has it, which decides how the entity is read.
  int form = 0;
  int record = 0;    ///< The number of the entry's first record in the file, for messages.
  int sequence = 0;  ///< What pointers to the entity hold.
  int owner = 0;     ///< The sequence number of the composite curve that holds the entity, else its own.
  int parameterPointer = 0;
  int lineCount = 0;      ///< Of its parameter records.
  int matrix = 0;         ///< The sequence number of its transformation, or 0.
  Attributes attributes;  ///< Level, colour and line font.
  bool blanked = false;
  std::string_view label;
};

/// Warns about an entity of a type that the reader does not know.
void reportUnknown(const Entry& entry);
/// Warns about an entity whose parameters make no sense.
void reportInvalid(const Entry& entry);

}  // namespace dorvinal::iges
