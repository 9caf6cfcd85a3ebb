#include "shell/Unitabout.h"

#include "common/Maker.h"

namespace ressona {

namespace {

using ui::Rect;

ui::Font ComicSans(int height, bool bold, std::uint32_t color) {
  return ui::Font{"Comic Sans MS", height, bold, color};
}

constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kGray = 0x808080;

constexpr const char* kAuthorLine = "Projecte Tramuc - http://www.tramuc.org";
constexpr const char* kMotto = "Una veu per a qui la necessita, sempre a punt.";
constexpr const char* kMemo =
    "--------------------------------------------\r\n"
    "\"Qui no vulgui pols, que no vagi a l'era.\"\r\n"
    "Refrany popular\r\n"
    "--------------------------------------------\r\n"
    "\"De mica en mica s'omple la pica.\"\r\n"
    "Refrany popular\r\n"
    "--------------------------------------------\r\n"
    "Ressona llegeix en veu alta el text que escriviu o que seleccioneu en qualsevol "
    "programa. Forma part del Projecte Tramuc, una fam\xEDlia de programes lliures fets per "
    "ajudar les persones amb discapacitat a fer servir l'ordinador.\r\n"
    "--------------------------------------------";

}  // namespace

TAboutBox::TAboutBox(Platform& platform, ui::Application& application)
    : ui::Form(platform.forms(), platform.loop(), "AboutBox"),
      Panel1(Add<ui::Panel>(nullptr, "Panel1", Rect{16, 16, 273, 145},
                            ui::Panel::BevelKind::LoweredInner)),
      ImageTitol(Add<ui::Image>(&Panel1, "ImageTitol", Rect{68, 5, 188, 52}, "titol")),
      ImageOrella(Add<ui::Image>(&Panel1, "ImageOrella", Rect{12, 20, 33, 33}, "orella")),
      ImageOrdinador(Add<ui::Image>(&Panel1, "ImageOrdinador", Rect{12, 20, 33, 33}, "ordinador")),
      Bevel2(Add<ui::Bevel>(&Panel1, "Bevel2", Rect{8, 16, 40, 41}, ui::Bevel::Style::Raised)),
      ProductName(Add<ui::Label>(&Panel1, "ProductName", Rect{80, 8, 183, 41})),
      Version(Add<ui::Label>(&Panel1, "Version", Rect{91, 54, 136, 16})),
      LabelAutor(Add<ui::Label>(&Panel1, "LabelAutor", Rect{29, 72, 213, 17})),
      Comments(Add<ui::Label>(&Panel1, "Comments", Rect{32, 90, 233, 52})),
      OKButton(Add<ui::Button>(nullptr, "OKButton", Rect{111, 352, 77, 27})),
      Panel2(Add<ui::Panel>(nullptr, "Panel2", Rect{16, 176, 273, 161},
                            ui::Panel::BevelKind::LoweredOuter)),
      Image2(Add<ui::Image>(&Panel2, "Image2", Rect{24, 16, 220, 112}, "cicle1")),
      Image1(Add<ui::Image>(&Panel2, "Image1", Rect{24, 16, 226, 131}, "cicle2")),
      ImageInteligencia(
          Add<ui::Image>(&Panel2, "ImageInteligencia", Rect{0, 0, 273, 161}, "cicle3")),
      ImageDedicatoria(
          Add<ui::Image>(&Panel2, "ImageDedicatoria", Rect{8, 8, 257, 145}, "cicle4")),
      Memo1(Add<ui::Memo>(&Panel2, "Memo1", Rect{0, 0, 273, 161})),
      Image3(Add<ui::Image>(nullptr, "Image3", Rect{70, 2, 172, 338}, "gran")),
      Timer1(platform.loop(), 3500, true),
      Timer2(platform.loop(), 3500, true),
      platform_(platform) {
  BuildLayout();
  application.Adopt(*this);
  FormCreate();
}

void TAboutBox::BuildLayout() {
  SetCaption("Parlant de...");
  SetBorder(Border::Dialog);
  SetClientSize(305, 385);
  SetColor(ui::kSilver);
  SetFont(ui::Font{"System", -13, false, 0});
  SetHandCursor(true);
  Panel1.SetColor(ui::kSilver);
  Panel1.SetHandCursor(true);
  ImageOrdinador.SetVisible(false);
  ProductName.SetCaption("Ressona");
  ProductName.SetCentered(true);
  ProductName.SetVerticallyCentered(true);
  ProductName.SetWordWrap(true);
  ProductName.SetFont(ComicSans(-24, true, kGreen));
  ProductName.SetHint(kMakerWebAddress);
  ProductName.SetHandCursor(true);
  Version.SetCaption("Versi\xF3 26 - 24/05/2010");
  Version.SetFont(ComicSans(-11, true, 0));
  LabelAutor.SetCaption(kAuthorLine);
  LabelAutor.SetFont(ComicSans(-12, false, 0));
  LabelAutor.SetHint(kMakerWebAddress);
  LabelAutor.SetHandCursor(true);
  Comments.SetCaption(kMotto);
  Comments.SetWordWrap(true);
  Comments.SetFont(ComicSans(-11, true, kGray));
  Comments.SetHandCursor(true);
  OKButton.SetCaption("D'acord");
  OKButton.SetFont(ui::Font{"MS Sans Serif", -11, true, 0});
  OKButton.SetDefault(true);
  OKButton.SetModalResult(ui::mrOk);
  OKButton.SetHandCursor(true);
  OKButton.SetTabOrder(0);
  Panel2.SetColor(ui::kSilver);
  Image2.SetCentered(true);
  Image2.SetAutoSize(true);
  Image2.SetHandCursor(true);
  Image1.SetVisible(false);
  Image1.SetAutoSize(true);
  Image1.SetHandCursor(true);
  ImageInteligencia.SetVisible(false);
  ImageInteligencia.SetCentered(true);
  ImageDedicatoria.SetVisible(false);
  ImageDedicatoria.SetCentered(true);
  Memo1.SetVisible(false);
  Memo1.SetColor(ui::kSilver);
  Memo1.SetFont(ComicSans(-13, true, 0));
  Memo1.SetText(kMemo);
  Image3.SetVisible(false);
  Image3.SetCentered(true);
  Image3.SetHint("Ressona");
  // A screen reader names the pictures by what they show.
  ImageTitol.SetAccessibleName("Ones de so");
  ImageOrella.SetAccessibleName("Una orella");
  ImageOrdinador.SetAccessibleName("Un ordinador");
  Image2.SetAccessibleName("Escriu, selecciona o copia: Ressona ho llegeix en veu alta.");
  Image1.SetAccessibleName(
      "F7 tot - F8 la selecci\xF3 - F9 la carpeta - F10 paraula per paraula - F11 para");
  ImageInteligencia.SetAccessibleName("La intel\xB7lig\xE8ncia \xE9s de qui la comparteix.");
  ImageDedicatoria.SetAccessibleName(
      "Dedicat a totes les persones que fan servir l'ordinador amb una veu amiga.");
  Image3.SetAccessibleName("Ressona - Projecte Tramuc");
  Memo1.SetAccessibleName("Dites i Projecte Tramuc");

  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
  OnClick = [this] { FormClick(); };
  Panel1.OnClick = [this] { Panel1Click(); };
  Version.OnClick = [this] { Panel1Click(); };
  ProductName.OnClick = [this] { ProductNameClick(); };
  LabelAutor.OnClick = [this] { ProductNameClick(); };
  Panel2.OnClick = [this] { Panel2Click(); };
  Image1.OnClick = [this] { Image1Click(); };
  Image2.OnClick = [this] { Image2Click(); };
  ImageInteligencia.OnClick = [this] { ImageInteligenciaClick(); };
  ImageDedicatoria.OnClick = [this] { ImageDedicatoriaClick(); };
  Image3.OnClick = [this] { Image3Click(); };
  Timer1.OnTimer = [this] { Guard([this] { Timer1Timer(); }); };
  Timer2.OnTimer = [this] { Guard([this] { Timer2Timer(); }); };
}

void TAboutBox::FormCreate() { Memo1.SetReadOnly(true); }

void TAboutBox::FormShow() {
  Timer1.SetEnabled(true);
  Timer2.SetEnabled(true);
}

void TAboutBox::FormClose() {
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
}

void TAboutBox::FormClick() { ToggleMemo(); }

void TAboutBox::Panel2Click() { ToggleMemo(); }

void TAboutBox::ToggleMemo() { Memo1.SetVisible(!Memo1.Visible()); }

void TAboutBox::Panel1Click() {
  Panel1.SetVisible(false);
  Panel2.SetVisible(false);
  Image3.SetVisible(true);
}

void TAboutBox::Image3Click() {
  Image3.SetVisible(false);
  Panel1.SetVisible(true);
  Panel2.SetVisible(true);
}

void TAboutBox::ProductNameClick() { platform_.shell().Open(kMakerWebAddress); }

void TAboutBox::Image1Click() {
  Image1.SetVisible(false);
  ImageInteligencia.SetVisible(true);
}

void TAboutBox::ImageInteligenciaClick() {
  ImageInteligencia.SetVisible(false);
  ImageDedicatoria.SetVisible(true);
}

void TAboutBox::ImageDedicatoriaClick() {
  ImageDedicatoria.SetVisible(false);
  Image2.SetVisible(true);
}

void TAboutBox::Image2Click() {
  Image2.SetVisible(false);
  Image1.SetVisible(true);
}

void TAboutBox::Timer1Timer() {
  if (Image1.Visible())
    Image1Click();
  else if (ImageInteligencia.Visible())
    ImageInteligenciaClick();
  else if (ImageDedicatoria.Visible())
    ImageDedicatoriaClick();
  else if (Image2.Visible())
    Image2Click();
}

void TAboutBox::Timer2Timer() {
  bool ordinador = ImageOrdinador.Visible();
  ImageOrdinador.SetVisible(!ordinador);
  ImageOrella.SetVisible(ordinador);
}

}  // namespace ressona
