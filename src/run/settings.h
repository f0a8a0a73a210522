#pragma once

#include <cstdint>

#include "../base/table.h"
#include "../base/type_code.h"

namespace dorvinal {

/// The settings of a run. Hosts write the fields directly, between `CMDLIN` and `DORVINAL`, so their
/// order and widths are fixed. A switch is on when it is not 0.
struct Settings {
  Text<260> batchListFile;    ///< The list of input files, or without `listMode` the one input file.
  Text<260> learningFile;     ///< Blank switches learning off.
  Text<260> outputDirectory;  ///< Where exports go.
  Text<260> workDirectory;    ///< Where setup files, scratch files and part files lie.
  Table<Text<80>, 400> searchDirectories;  ///< Searched for an input file that is not found as named.
  std::int32_t searchDirectoryCount;
  std::int32_t typeCounter;        ///< 1 when an input type was given, plus 2 when an output type was.
  TypeCode inputTypeCode;          ///< Selects the reader.
  TypeCode outputTypeCode;         ///< Selects the writer.
  std::int32_t diagnosticLevel;    ///< Selects the stage dumps of an import.
  std::int32_t listMode;           ///< `batchListFile` holds one input file per line.
  std::int32_t warningFlag;        ///< Set by every warning and error.
  std::int32_t allToSplines;       ///< Part output turns every element into a polyline.
  std::int32_t extensionDataMode;  ///< Parts carry their label as extension items.
  std::int32_t duplicateCount;     ///< Duplicate segments met in the current entry.
  std::int32_t rasterDpi;          ///< Resolution of raster output, and the pen count of plots.
  Text<260> fontFile;              ///< The stroke font.
  Text<260> calibrationFile;       ///< Maps the images of the vision reader to the table.
  std::int32_t dropZeroLength;     ///< Isolated points make no shapes.
  std::int32_t geometryBit1;       ///< Geometry check of the tool-path readers.
  std::int32_t largestPartMode;    ///< Only the part of largest area is written.
  /// Deviations that compression allows, at the places of `CompressionSlot`.
  Table<float, 4> compressionTolerances;
  std::int32_t mirrorX;                  ///< Entities are mirrored as they are loaded.
  Text<20> readerPartName;               ///< The name of the piece that a multi-part reader has delivered.
  std::int32_t endOfData;                ///< 1, or the record at which a multi-part reader goes on.
  std::int32_t automateMode;             ///< One part file and one list line per part.
  std::int32_t batchNameColumn;          ///< The column of a batch line that names the file.
  std::int32_t batchSelectColumn;        ///< The column that selects a batch line.
  Text<20> batchSelectValue;             ///< A further word that selects a line.
  Text<20> machineName;                  ///< The machine whose file is loaded and checked.
  Text<1024> batchLine;                  ///< The current line of the batch list.
  std::int32_t autoTooling;              ///< Tools are chosen for the shapes.
  Table<float, 2> rasterPageSize;        ///< Width and height of raster and plot pages.
  float plotScale;                       ///< The scale that plot output has worked out.
  std::int32_t compressArcs;             ///< Part output turns arcs into polylines and compresses them.
  std::int32_t partsToOutputDirectory;   ///< Part files go beside their drawings.
  std::int32_t dxfBlockMode;             ///< DXF output writes each part as a block.
  std::int32_t geometryBit2;             ///< Line kind and style change places.
  std::int32_t optionWord;               ///< The bits of `Option`.
  std::int32_t metricUnits;              ///< Selects the metric tolerances.
  std::int32_t duplicateBeforeCompress;  ///< A part keeps a copy of its outline when it is compressed.
  std::int32_t autoToolingSelector;      ///< Above 0, limits automatic tooling to matching segments.
  TypeCode originalInputTypeCode;        ///< The input type code as it was given.
  std::int32_t inputKind;                ///< The site's profile: label convention, gratings, marks.
  std::int32_t perUserFiles;             ///< Part list and material file are named after the user.
  std::int32_t acknowledge;              ///< Keeps plain messages and the final notice from the host.
  Table<float, 2> smoothingLimits;       ///< Turning angles of corner smoothing, in degrees.
  std::int32_t smoothingFeatures;        ///< Corners are smoothed when above 0.
  std::int32_t blockNameOrder;           ///< Bits that order DXF block names and steer arc division.
  std::int32_t offsetQuiet;              ///< `offshp` reports nothing.
  std::int32_t offsetFailed;             ///< Set by `offshp`.
  float scaleFactor;                     ///< Coordinates are divided by it as they are loaded.
  float baseScale;                       ///< From which readers that know their units work out the scale.
  std::int32_t compressOnImport;         ///< Readers compress the point runs that they load.
  Text<4> mapExtension;                  ///< Of the layer, style and colour map files.
  Text<256> ruleFile;                    ///< Blank switches rules off; "." takes it from each batch line.
  std::int32_t autoToolingMode;
  TypeCode originalOutputTypeCode;   ///< The output type code as it was given.
  std::int32_t threeDMode;           ///< Compression and chaining look at z.
  Table<float, 12> transform;        ///< A matrix by rows and an offset, applied to what is loaded.
  std::int32_t layerMode;            ///< Every layer is chained, each by itself.
  std::int32_t skipLastPart;         ///< In block mode the last part gets no insert.
  std::int32_t machineSubdirectory;  ///< Setup files lie in the machine's own directory.
  std::int32_t mergeEnabled;
  Text<260> logFilePath;    ///< For the host's own use; `GetLogFilePath` returns it.
  std::int32_t leadInMode;  ///< How the first entity of each shape is chosen.
  Text<20> etchToolName;
  float requestedPlotScale;
  std::int32_t mergeMode;
  Text<260> mergeTarget;
  Text<40> userName;             ///< The calling user, or "DIR" for none.
  std::int32_t outputFilterA;    ///< The export's filter by line kind.
  Text<256> ncTextReplacements;  ///< Pairs of texts, separated by ":", replaced in NC lines.
  Text<256> gridFile;            ///< The grid of a merge.
  Text<256> mergeScratch;        ///< The scratch part file of a merge.
  std::int32_t outputFilterB;    ///< The export's filter by colour.
  std::int32_t exportArcsToSplines;
  std::int32_t wideLineMode;   ///< Wide lines become outlines.
  std::int32_t textAsStrokes;  ///< Exports draw texts with the stroke font.
  std::int32_t mapMode;        ///< The map files apply on import (1), on export (2) or both.
  Table<float, 2> textScale;   ///< Of the height and the character width of loaded texts.
  std::int32_t partLabels;     ///< Exports write a label for each part.
};

/// The places in `Settings::compressionTolerances` of the tolerances of arcs and of lines, first for outer
/// contours, then for the other shapes.
struct CompressionSlot {
  static constexpr int outerArcs = 1;
  static constexpr int outerLines = 2;
  static constexpr int otherArcs = 3;
  static constexpr int otherLines = 4;
};

extern "C" Settings CMDL;

/// Sets the defaults of `CMDL`. The status is -1 when the hand-over file, which names the work
/// directory, cannot be read.
extern "C" void CMDLIN(int* status);

}  // namespace dorvinal
