/*
 * Announces a batch by filling `versin`, reporting the banner and leaving a message in `DVDATA`
 * for the host.
 */
#include "engine/version.h"

#include "run/host.h"
#include "run/messages.h"
#include "run/notify.h"

namespace dorvinal {

VersionRecord versin;

void copywt(std::string_view version) {
  note(version);
  note("SHEET CUTTING DATA TRANSLATION ENGINE.");
}

void announceVersion() {
  constexpr int programWidth = 50;
  versin.versionText = "(R) DORVINAL VERSION 15.00   06/01/2023";
  versin.callingProgram = cut(PRG_ID, programWidth);
  versin.versionLength = lens(versin.versionText);
  versin.callingProgramLength = lens(versin.callingProgram);
  copywt(versin.versionText);
  notifyProgress(Progress::BannerWritten);

  DVDATA.kind = HostData::plainMessage;
  // The version has to be stored before `notifyTitle` and replaced only after it, or the title
  // would be offered with another text in place.
  storeHostMessage(versin.versionText.trimmed());
  notifyTitle();

  // No hook announces this text, and it keeps its last blank.
  DVDATA.kind = HostData::plainMessage;
  DVDATA.message = join(" Translate:Init starting OK! ", '\0');
}

}  // namespace dorvinal
