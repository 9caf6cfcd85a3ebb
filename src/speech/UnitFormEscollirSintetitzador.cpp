#include "speech/UnitFormEscollirSintetitzador.h"

#include <array>
#include <utility>

#include "common/Text.h"
#include "common/Maker.h"
#include "speech/SpeechSettings.h"

namespace ressona {

namespace {

// SAPI 4 mode codes of the VERBIO engines and the names the catalogue shows for them.
constexpr std::array<std::pair<const char*, const char*>, 4> kVerbioNames = {{
    {"SAPI 4 - AO010", veus::VerbioFemeninoEspanol},
    {"SAPI 4 - CD010", veus::VerbioHomeCatala},
    {"SAPI 4 - EB010", veus::VerbioMasculinoEspanol},
    {"SAPI 4 - FE010", veus::VerbioDonaCatala},
}};

}  // namespace

std::shared_ptr<void> CatalogueObject(const ui::ComboBox& catalogue, const std::string& name) {
  for (int i = 0; i < catalogue.Count(); ++i)
    if (catalogue.ItemText(i) == name && catalogue.ItemObject(i)) return catalogue.ItemObject(i);
  return nullptr;
}

TFormEscollirSintetitzador::TFormEscollirSintetitzador(Platform& platform,
                                                       ui::Application& application,
                                                       SintetitzadorsTramuc& engines,
                                                       UnitUPCTV& upctv)
    : ui::Form(platform.forms(), platform.loop(), "FormEscollirSintetitzador"),
      ComboBoxSintetitzadors(Add<ui::ComboBox>(nullptr, "ComboBoxSintetitzadors",
                                               ui::Rect{8, 24, 281, 21})),
      BitBtnCancelar(Add<ui::Button>(nullptr, "BitBtnCancelar", ui::Rect{176, 64, 75, 25})),
      BitBtnDAcord(Add<ui::Button>(nullptr, "BitBtnDAcord", ui::Rect{48, 64, 75, 25})),
      SpVoice(platform.speechVoice(), platform.profile()),
      SAPI4(platform.sapi4(), platform.loop()),
      platform_(platform),
      engines_(engines),
      upctv_(upctv),
      sapi4Driver_(SAPI4, platform.sapi4(), ComboBoxSintetitzadors),
      sapi5Driver_(*this, platform.speechVoice()) {
  SetCaption(std::string("Ressona - Escollir Sintetitzador - ") + kMakerWebAddress);
  SetBorder(Border::Dialog);
  SetClientSize(301, 111);
  ComboBoxSintetitzadors.SetDropDownCount(32);
  ComboBoxSintetitzadors.SetTabOrder(0);
  ComboBoxSintetitzadors.SetAccessibleName("Veu");
  BitBtnCancelar.SetCaption("Cancel.lar");
  BitBtnCancelar.SetTabOrder(1);
  BitBtnCancelar.SetCancel(true);
  BitBtnCancelar.SetModalResult(ui::mrCancel);
  BitBtnDAcord.SetCaption("D'acord");
  BitBtnDAcord.SetTabOrder(2);
  BitBtnDAcord.SetDefault(true);
  BitBtnDAcord.SetModalResult(ui::mrOk);
  BitBtnDAcord.OnClick = [this] { BitBtnDAcordClick(); };
  application.Adopt(*this);

  SpVoice.OnEndStream = [this](std::int32_t stream, std::int64_t position) {
    SpVoiceEndStream(stream, position);
  };
  SpVoice.Connect();
  engines_.SetChooser(this);
  engines_.Model().Register(tipus::SAPI4, sapi4Driver_);
  engines_.Model().Register(tipus::SAPI5, sapi5Driver_);
  Guard([this] { FormCreate(); });
}

TFormEscollirSintetitzador::~TFormEscollirSintetitzador() {
  engines_.Model().Withdraw(tipus::SAPI4);
  engines_.Model().Withdraw(tipus::SAPI5);
  engines_.SetChooser(nullptr);
}

void TFormEscollirSintetitzador::FormCreate() {
  engines_.SintetitzadorActual.clear();
  ListUpctv();
  ListSapi4();
  ListSapi5();
}

void TFormEscollirSintetitzador::ListUpctv() {
  if (!upctv_.CarregaUPCTV()) return;
  engines_.SintetitzadorActual = tipus::UPCTV;
  for (const char* veu : {veus::CatalaHome, veus::CatalaDona, veus::CastellanoHombre,
                          veus::CastellanoMujer})
    ComboBoxSintetitzadors.AddItem(veu);
  ComboBoxSintetitzadors.SetItemIndex(0);
  engines_.VeuActual = veus::CatalaHome;
  engines_.Model().VoiceChosen();
}

void TFormEscollirSintetitzador::ListSapi4() {
  try {
    SAPI4.Obre();
    ModeInfo mode{};
    while (SAPI4.SeguentMode(mode)) {
      ComboBoxSintetitzadors.AddItem(veus::PrefixSapi4 + UnitSAPI4::NomMode(mode),
                                     std::make_shared<ModeInfo>(mode));
      mode = ModeInfo{};
    }
    RenameVerbioModes();
  } catch (const std::exception&) {
    // SAPI 4 absent or failing: its section ends quietly with what was listed.
  }
}

void TFormEscollirSintetitzador::RenameVerbioModes() {
  for (int i = 0; i < ComboBoxSintetitzadors.Count(); ++i)
    for (const auto& [code, name] : kVerbioNames)
      if (ComboBoxSintetitzadors.ItemText(i) == code) ComboBoxSintetitzadors.SetItemText(i, name);
}

void TFormEscollirSintetitzador::ListSapi5() {
  SpVoice.SetEventInterests(TSpVoice::SVEAllEvents);
  std::unique_ptr<VoiceTokens> tokens = SpVoice.GetVoices(u"", u"");
  ParlantSAPI5 = 0;
  const std::int32_t count = tokens->Count();
  for (std::int32_t i = 0; i < count; ++i) {
    std::shared_ptr<VoiceToken> token = tokens->Item(i);
    std::string name = veus::PrefixSapi5 + Utf16ToAnsi(token->GetDescription(0));
    ComboBoxSintetitzadors.AddItem(std::move(name), token);
  }
}

void TFormEscollirSintetitzador::SeleccionaVeu(const std::string& veu) {
  const int selected = ComboBoxSintetitzadors.ItemIndex();
  const std::shared_ptr<void> object =
      selected >= 0 ? ComboBoxSintetitzadors.ItemObject(selected) : nullptr;
  if (veu != engines_.VeuActual) {
    if (veu == veus::CatalaHome || veu == veus::CatalaDona || veu == veus::CastellanoHombre ||
        veu == veus::CastellanoMujer) {
      SelectUpctvVoice(veu);
    } else if (veu.compare(0, 6, tipus::SAPI4) == 0) {
      engines_.SintetitzadorActual = tipus::SAPI4;
      if (object && SAPI4.EnumeradorSAPI4)
        SAPI4.SeleccionaMode(*std::static_pointer_cast<ModeInfo>(object));
    } else if (veu.compare(0, 6, tipus::SAPI5) == 0) {
      engines_.SintetitzadorActual = tipus::SAPI5;
      if (object) SpVoice.SetVoice(std::static_pointer_cast<VoiceToken>(object));
    }
  }
  engines_.VeuActual = ComboBoxSintetitzadors.SelectedText();
  platform_.profile().WriteString(settings::kOwnFile, settings::kSectionVoice, settings::kKeyVoice,
                                  engines_.VeuActual);
  engines_.Model().VoiceChosen();
}

void TFormEscollirSintetitzador::SelectUpctvVoice(const std::string& veu) {
  engines_.SintetitzadorActual = tipus::UPCTV;
  engines_.VeuActual = veu;
  if (veu == veus::CatalaHome)
    upctv_.UPCTVCatalaHome();
  else if (veu == veus::CatalaDona)
    upctv_.UPCTVCatalaDona();
  else if (veu == veus::CastellanoHombre)
    upctv_.UPCTVCastellanoHombre();
  else
    upctv_.UPCTVCastellanoMujer();
}

void TFormEscollirSintetitzador::BitBtnDAcordClick() {
  SeleccionaVeu(ComboBoxSintetitzadors.SelectedText());
}

void TFormEscollirSintetitzador::ParlaSAPI5(const std::string& text) {
  lastStream_ = SpVoice.Speak(AnsiToUtf16(text), TSpVoice::SVSFlagsAsync);
  ParlantSAPI5 = 1;
}

void TFormEscollirSintetitzador::ParaSAPI5() {
  SpVoice.Skip(u"Sentence", 2147483647);
  ParlantSAPI5 = 0;
  lastStoppedStream_ = lastStream_;
}

// Stream numbers rise with each text given, so an end at or below the last stopped stream
// belongs to a text the stop ended.
void TFormEscollirSintetitzador::SpVoiceEndStream(std::int32_t streamNumber, std::int64_t) {
  if (streamNumber > lastStoppedStream_) ParlantSAPI5 = 0;
}

}  // namespace ressona
