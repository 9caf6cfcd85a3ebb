#pragma once
// The about box: the splash while start-up loads the engines, later the credits.
#include "platform/Platform.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace ressona {

class TAboutBox : public ui::Form {
 public:
  TAboutBox(Platform& platform, ui::Application& application);

  ui::Panel& Panel1;
  ui::Image& ImageTitol;
  ui::Image& ImageOrella;
  ui::Image& ImageOrdinador;
  ui::Bevel& Bevel2;
  ui::Label& ProductName;
  ui::Label& Version;
  ui::Label& LabelAutor;
  ui::Label& Comments;
  ui::Button& OKButton;
  ui::Panel& Panel2;
  ui::Image& Image2;
  ui::Image& Image1;
  ui::Image& ImageInteligencia;
  ui::Image& ImageDedicatoria;
  ui::Memo& Memo1;
  ui::Image& Image3;
  ui::Timer Timer1;
  ui::Timer Timer2;

  void FormCreate();
  void FormShow();
  void FormClose();
  void FormClick();
  void Panel1Click();
  void Panel2Click();
  void ProductNameClick();
  void Image1Click();
  void Image2Click();
  void ImageInteligenciaClick();
  void ImageDedicatoriaClick();
  void Image3Click();
  void Timer1Timer();
  void Timer2Timer();

 private:
  void BuildLayout();
  void ToggleMemo();

  Platform& platform_;
};

}  // namespace ressona
