/*
 * Keeps the option values in a heap record that copies of an object share until one of them
 * changes. Getters read the shared record as it is, while every setter writes through `own`, which
 * first gives the object a record of its own if others still use the present one. Constructors,
 * assignment and the destructor keep the count of owners, and the last owner deletes the record.
 * The count is a plain integer, so objects that share a record must not be copied, changed or
 * destroyed on different threads at once.
 */
#include "engine/KORDVDorvinalOptions.h"

#include <array>
#include <limits>
#include <string_view>
#include <utility>

struct KORDVDorvinalOptions::Data {
  // NaN is unequal even to itself, so a test for an unset value needs `std::isnan`, not `==`.
  static constexpr double notSet = std::numeric_limits<double>::quiet_NaN();

  // The number of option objects that point here; a new record starts with its creator as the only
  // one.
  int refCount = 1;
  FileType inputFileType = FileType::None;
  FileType outputFileType = FileType::None;
  std::vector<std::string> inputFilePaths;
  double scalingFactor = 1.0;
  int geometryCheckFeatures = 0;
  std::string fontName;
  std::array<double, 4> compressionTolerances = {notSet, notSet, notSet, notSet};
  std::array<double, 2> smoothingLimits = {notSet, notSet};
  int smoothingFeatures = 0;
  int translationFlags = 0;
  std::string layerMappingExtension;
  LayerMappingDirection layerMappingDirection = LayerMappingDirection::Input;

  /// Gives an owner that shares this record a copy of its own.
  void Detach(KORDVDorvinalOptions& owner);
};

void KORDVDorvinalOptions::Data::Detach(KORDVDorvinalOptions& owner) {
  // A sole owner may write in place, so a series of setter calls copies the record once at most.
  if (refCount == 1) return;
  // The copy is made before any count changes: if the allocation throws, the owner still holds the
  // old record with a correct count.
  owner.data_ = new Data(*this);
  // The count was copied along with the values. With three owners, the copy would start at 3; it
  // is set to 1 here and the old record drops to 2.
  owner.data_->refCount = 1;
  // At least one other owner remains, so this cannot reach zero and nothing has to be deleted.
  --refCount;
}

KORDVDorvinalOptions::KORDVDorvinalOptions() : data_(new Data) {}

KORDVDorvinalOptions::KORDVDorvinalOptions(const KORDVDorvinalOptions& other) : data_(other.data_) {
  ++data_->refCount;
}

KORDVDorvinalOptions& KORDVDorvinalOptions::operator=(const KORDVDorvinalOptions& other) {
  // The temporary takes a share in the other record, and after the swap its destructor gives up
  // the old one. Self-assignment is harmless: the count rises by one and falls back.
  KORDVDorvinalOptions copy(other);
  std::swap(data_, copy.data_);
  return *this;
}

KORDVDorvinalOptions::~KORDVDorvinalOptions() {
  if (--data_->refCount == 0) delete data_;
}

KORDVDorvinalOptions::Data& KORDVDorvinalOptions::own() {
  // `Detach` may replace `data_`, so the record is dereferenced only after the call.
  data_->Detach(*this);
  return *data_;
}

std::string KORDVDorvinalOptions::GetFileTypeString(FileType type) {
  // The enumerator's value is the index, so this list must keep the order of `FileType`: `Dxf` is
  // 6 and finds "dxf". A new type needs its code at the same place in both.
  static constexpr auto codes =
      std::to_array<std::string_view>({"", "cdl", "dc2", "ddd", "dfx", "dgn", "dxf", "igs", "asci", "pad",
                                       "bnf", "xyi", "iue", "txt", "pcl#", "hgl", "hpg", "bmp"});
  // A negative value becomes a huge unsigned one, so the single comparison below rejects values on
  // both sides of the range.
  const auto index = static_cast<std::size_t>(type);
  return std::string(index < codes.size() ? codes[index] : "");
}

auto KORDVDorvinalOptions::GetInputFileType() const -> FileType { return data_->inputFileType; }
void KORDVDorvinalOptions::SetInputFileType(FileType type) { own().inputFileType = type; }

auto KORDVDorvinalOptions::GetOutputFileType() const -> FileType { return data_->outputFileType; }
void KORDVDorvinalOptions::SetOutputFileType(FileType type) { own().outputFileType = type; }

std::vector<std::string> KORDVDorvinalOptions::GetInputFilePaths() const { return data_->inputFilePaths; }
void KORDVDorvinalOptions::SetInputFilePaths(const std::vector<std::string>& paths) {
  own().inputFilePaths = paths;
}

double KORDVDorvinalOptions::GetScalingFactor() const { return data_->scalingFactor; }
void KORDVDorvinalOptions::SetScalingFactor(double factor) { own().scalingFactor = factor; }

int KORDVDorvinalOptions::GetGeometryCheckFeatures() const { return data_->geometryCheckFeatures; }
void KORDVDorvinalOptions::SetGeometryCheckFeatures(int features) { own().geometryCheckFeatures = features; }

std::string KORDVDorvinalOptions::GetFontName() const { return data_->fontName; }
void KORDVDorvinalOptions::SetFontName(const std::string& name) { own().fontName = name; }

void KORDVDorvinalOptions::GetCompressionTolerances(double& first, double& second, double& third,
                                                    double& fourth) const {
  first = data_->compressionTolerances[0];
  second = data_->compressionTolerances[1];
  third = data_->compressionTolerances[2];
  fourth = data_->compressionTolerances[3];
}
void KORDVDorvinalOptions::SetCompressionTolerances(double first, double second, double third,
                                                    double fourth) {
  // All four are replaced together; to leave one unset, the caller passes NaN for it.
  own().compressionTolerances = {first, second, third, fourth};
}

void KORDVDorvinalOptions::GetSmoothingLimits(double& first, double& second) const {
  first = data_->smoothingLimits[0];
  second = data_->smoothingLimits[1];
}
void KORDVDorvinalOptions::SetSmoothingLimits(double first, double second) {
  own().smoothingLimits = {first, second};
}

int KORDVDorvinalOptions::GetSmoothingFeatures() const { return data_->smoothingFeatures; }
void KORDVDorvinalOptions::SetSmoothingFeatures(int features) { own().smoothingFeatures = features; }

int KORDVDorvinalOptions::GetTranslationFlags() const { return data_->translationFlags; }
void KORDVDorvinalOptions::SetTranslationFlags(int flags) { own().translationFlags = flags; }

std::string KORDVDorvinalOptions::GetLayerMappingExtension() const { return data_->layerMappingExtension; }
void KORDVDorvinalOptions::SetLayerMappingExtension(const std::string& extension) {
  own().layerMappingExtension = extension;
}

auto KORDVDorvinalOptions::GetLayerMappingDirection() const -> LayerMappingDirection {
  return data_->layerMappingDirection;
}
void KORDVDorvinalOptions::SetLayerMappingDirection(LayerMappingDirection direction) {
  own().layerMappingDirection = direction;
}
