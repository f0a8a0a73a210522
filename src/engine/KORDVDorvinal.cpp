#include "engine/KORDVDorvinal.h"

#include <stdexcept>

#include "engine/hand_over.h"
#include "engine/run.h"

namespace {

bool engineExists = false;

}  // namespace

struct KORDVDorvinal::Data {
  int error = 0;
  KORDVDorvinalOptions options;
  std::string callingProgram;
  std::string callingUser;
  std::string workDirectory;
  bool hasRun = false;  // until then the warning flag is an earlier engine's

  /// Fills the process-wide records for a run.
  dorvinal::Status PrepareEngineData() const;
};

dorvinal::Status KORDVDorvinal::Data::PrepareEngineData() const {
  const dorvinal::Status status = dorvinal::handOverCaller(callingProgram, callingUser, workDirectory);
  if (status == dorvinal::Status::Ok) dorvinal::handOverOptions(options, workDirectory);
  return status;
}

KORDVDorvinal::KORDVDorvinal() : data_(std::make_unique<Data>()) {
  if (engineExists) throw std::runtime_error("only one instance of this class allowed at a time");
  engineExists = true;
}

KORDVDorvinal::~KORDVDorvinal() { engineExists = false; }

std::string KORDVDorvinal::GetCallingProgram() const { return data_->callingProgram; }
void KORDVDorvinal::SetCallingProgram(const std::string& program) { data_->callingProgram = program; }

std::string KORDVDorvinal::GetCallingUser() const { return data_->callingUser; }
void KORDVDorvinal::SetCallingUser(const std::string& user) { data_->callingUser = user; }

std::string KORDVDorvinal::GetWorkDirectory() const { return data_->workDirectory; }
void KORDVDorvinal::SetWorkDirectory(const std::string& directory) { data_->workDirectory = directory; }

KORDVDorvinalOptions KORDVDorvinal::GetOptions() const { return data_->options; }
void KORDVDorvinal::SetOptions(const KORDVDorvinalOptions& options) { data_->options = options; }

void KORDVDorvinal::Run() {
  data_->hasRun = true;
  if (const dorvinal::Status status = data_->PrepareEngineData(); status != dorvinal::Status::Ok) {
    data_->error = static_cast<int>(status);
    return;
  }
  dorvinal::INIT_DV();
  data_->error = dorvinal::DORVINAL();
  dorvinal::KILL_DV();
}

int KORDVDorvinal::GetError() const { return data_->error; }

bool KORDVDorvinal::IsWarning() const { return data_->hasRun && dorvinal::CMDL.warningFlag != 0; }

std::string KORDVDorvinal::GetLogFilePath() const {
  const std::string_view field = dorvinal::CMDL.logFilePath;
  return std::string(field.substr(0, field.find('\0')));
}
