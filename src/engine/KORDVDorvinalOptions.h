#pragma once

#include <string>
#include <vector>

/// The options of one run. Copies are cheap and independent: they share their values until one changes.
/// Nothing is checked here, and a real that holds NaN counts as not set.
class KORDVDorvinalOptions {
 public:
  /// The file types that the options offer; `GetFileTypeString` gives their type codes.
  enum class FileType {
    None,
    Cdl,
    Dc2,
    Ddd,
    Dfx,
    Dgn,
    Dxf,
    Igs,
    Asci,
    Pad,
    Bnf,
    Xyi,
    Iue,
    Txt,
    Pcl,
    Hgl,
    Hpg,
    Bmp
  };

  /// Whether the map files apply when drawings are read or when they are written.
  enum class LayerMappingDirection { Input, Output };

  KORDVDorvinalOptions();
  KORDVDorvinalOptions(const KORDVDorvinalOptions& other);
  KORDVDorvinalOptions& operator=(const KORDVDorvinalOptions& other);
  ~KORDVDorvinalOptions();

  /// The type code of a file type; empty for `None` and for a value that is no file type.
  static std::string GetFileTypeString(FileType type);

  /// The type of the input files. With `None` they are part files.
  FileType GetInputFileType() const;
  void SetInputFileType(FileType type);

  /// The type of the files to export. With `None` the run ends with the part files.
  FileType GetOutputFileType() const;
  void SetOutputFileType(FileType type);

  /// The input files, one line of the batch list each.
  std::vector<std::string> GetInputFilePaths() const;
  void SetInputFilePaths(const std::vector<std::string>& paths);

  /// Coordinates are divided by it. 1 selects the metric tolerances, any other factor those for inches.
  double GetScalingFactor() const;
  void SetScalingFactor(double factor);

  /// The option word of the run.
  int GetGeometryCheckFeatures() const;
  void SetGeometryCheckFeatures(int features);

  /// The stroke-font file; when empty, SIMPLE.KFT in the work directory.
  std::string GetFontName() const;
  void SetFontName(const std::string& name);

  /// The tolerances within which runs of points become lines and arcs.
  void GetCompressionTolerances(double& first, double& second, double& third, double& fourth) const;
  void SetCompressionTolerances(double first, double second, double third, double fourth);

  /// The turning angles of corner smoothing, in degrees.
  void GetSmoothingLimits(double& first, double& second) const;
  void SetSmoothingLimits(double first, double second);

  /// Corners are smoothed when this is above 0.
  int GetSmoothingFeatures() const;
  void SetSmoothingFeatures(int features);

  /// The sum of 1 (no compression on import), 2 (automatic tooling), 4 (mirror x) and 8 (compress arcs).
  int GetTranslationFlags() const;
  void SetTranslationFlags(int flags);

  /// The extension of the layer, style and colour map files: one to four characters.
  std::string GetLayerMappingExtension() const;
  void SetLayerMappingExtension(const std::string& extension);

  /// The side on which the map files apply; it counts only together with an extension.
  LayerMappingDirection GetLayerMappingDirection() const;
  void SetLayerMappingDirection(LayerMappingDirection direction);

 private:
  struct Data;

  /// The values, no longer shared with any other object.
  Data& own();

  Data* data_;
};
