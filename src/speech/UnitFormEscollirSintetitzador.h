#pragma once
// The voice chooser: lists every voice found and makes the chosen one current. It owns the
// SAPI 5 and SAPI 4 engine objects and their speak and stop operations, and gives the reading
// model their drivers for as long as it exists.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "speech/Sapi4Driver.h"
#include "speech/Sapi5Driver.h"
#include "speech/SpeechLib_TLB.h"
#include "speech/UnitSAPI4.h"
#include "speech/UnitSintetitzadorsTramuc.h"
#include "speech/UnitUPCTV.h"
#include "speech/VoiceNames.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace ressona {

// What the catalogue's item of that name keeps of its voice (a SAPI 4 mode's ModeInfo, a
// SAPI 5 VoiceToken); null when no item bears the name or it keeps nothing.
std::shared_ptr<void> CatalogueObject(const ui::ComboBox& catalogue, const std::string& name);

class TFormEscollirSintetitzador : public ui::Form {
 public:
  // Connects the SAPI 5 voice (a ComError leaves the constructor: speech is absent), then
  // builds the catalogue; a failure while listing is shown and the dialog still exists.
  TFormEscollirSintetitzador(Platform& platform, ui::Application& application,
                             SintetitzadorsTramuc& engines, UnitUPCTV& upctv);
  // Takes its drivers back from the model and itself from the facade.
  ~TFormEscollirSintetitzador() override;

  ui::ComboBox& ComboBoxSintetitzadors;
  ui::Button& BitBtnCancelar;
  ui::Button& BitBtnDAcord;
  TSpVoice SpVoice;
  UnitSAPI4 SAPI4;
  std::int32_t ParlantSAPI5 = 0;

  void FormCreate();
  // Makes the named voice current; the caller has selected the list item bearing that name.
  // Engine failures leave as ComError before VeuActual and the setting change.
  void SeleccionaVeu(const std::string& veu);
  void BitBtnDAcordClick();

  void ParlaSAPI5(const std::string& text);
  void ParaSAPI5();
  // The end of a text the stop has already ended leaves the mark alone: with the interrupt
  // preference, it arrives after the next text has begun.
  void SpVoiceEndStream(std::int32_t streamNumber, std::int64_t streamPosition);
  void ParlaSAPI4(const std::string& text) { SAPI4.Parla(text); }
  void ParaSAPI4() { SAPI4.Para(); }

 private:
  void ListUpctv();
  void ListSapi4();
  void RenameVerbioModes();
  void ListSapi5();
  void SelectUpctvVoice(const std::string& veu);

  Platform& platform_;
  SintetitzadorsTramuc& engines_;
  UnitUPCTV& upctv_;
  // The stream number of the last text given to the SAPI 5 voice, and of the last one a stop
  // ended: every text up to it has ended, whenever its EndStream comes.
  std::int32_t lastStream_ = 0;
  std::int32_t lastStoppedStream_ = 0;
  Sapi4Driver sapi4Driver_;
  Sapi5Driver sapi5Driver_;
};

}  // namespace ressona
