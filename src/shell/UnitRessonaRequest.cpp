// Reading requests: from this start's command line or handed over by a second start.
#include <utility>

#include "common/Text.h"
#include "shell/GivenRequest.h"
#include "shell/RequestSwitches.h"
#include "shell/Settings.h"
#include "shell/UnitRessona.h"
#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

namespace {

// A file named in a request: UTF-8 when its bytes are valid UTF-8, else Windows-1252.
std::string FileText(const std::string& bytes) {
  if (!IsValidUtf8(bytes)) return bytes;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string_view text = bytes;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return Utf8ToAnsi(text);
}

}  // namespace

void TFormPrincipal::ProcessRequest() {
  try {
    Profile& profile = program_.platform.profile();
    std::string savedVoice = profile.GetString(settings::kOwnFile, settings::kSectionVoice,
                                               settings::kKeyVoice, "", settings::kOwnValueSize);
    std::string& request = program_.RequestText;
    if (!std::exchange(program_.RequestUnstored, false)) {
      request = profile.GetString(settings::kSharedFile, settings::kSectionRequest,
                                  settings::kKeyRequest, "", settings::kRequestSize);
    }
    std::optional<std::string> given = TakeGivenRequest(profile, request);
    // The request is read: the start that stored it, when it was this copy's own, lets the
    // next one store theirs.
    program_.platform.startLock().Release();

    std::string language = TakeFlagSwitch(request, "/I:", "/I:E", "E", "C");
    std::string speaker = TakeFlagSwitch(request, "/L:", "/L:2", "2", "1");
    std::string engine = TakeFlagSwitch(request, "/S:", "/S:V", "V", "U");
    std::string voice = VoiceFromSwitches(language, speaker, engine);
    std::string fileName = TakeValueSwitch(request, "/F:").value_or("");

    if (voice.empty()) voice = savedVoice;
    if (!voice.empty() && program_.FormEscollirSintetitzador) {
      TFormEscollirSintetitzador& chooser = *program_.FormEscollirSintetitzador;
      ui::ComboBox& list = chooser.ComboBoxSintetitzadors;
      for (int i = 0; i < list.Count(); ++i) {
        if (list.ItemText(i) != voice) continue;
        list.SetItemIndex(i);
        chooser.SeleccionaVeu(voice);
        break;
      }
    }

    if (engine == "U") {
      if (std::optional<std::string> speed = TakeValueSwitch(request, "/V:")) {
        std::int32_t value = ParseWholeNumber(*speed);
        if (value > 0 && value != program_.CurrentSpeed) {
          program_.UPCTV.VelocitatUPCTV(value);
          program_.CurrentSpeed = value;
        }
      }
    }

    if (!fileName.empty()) {
      // Opened by the name the command line gave, which may hold characters that the
      // request's Windows-1252 text has only as '?'. A file that cannot be read leaves the
      // memo as it was.
      FileSystem& files = program_.platform.files();
      std::optional<std::string> givenName = given ? GivenFileName(*given, fileName) : std::nullopt;
      std::optional<std::string> bytes =
          givenName ? files.ReadFileByGivenName(*givenName) : files.ReadFile(fileName);
      if (bytes) MemoTextARessona.SetText(FileText(*bytes));
    } else {
      MemoTextARessona.SetText(request);
    }
    ButtonRessonaClick();
  } catch (const std::exception& error) {
    // The rest of the request is abandoned; what it did so far stays done.
    program_.Application.ShowException(error);
  }
}

}  // namespace ressona
