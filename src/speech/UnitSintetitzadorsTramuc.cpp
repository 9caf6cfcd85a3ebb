#include "speech/UnitSintetitzadorsTramuc.h"

#include "speech/UnitFormEscollirSintetitzador.h"

namespace ressona {

SintetitzadorsTramuc::Route SintetitzadorsTramuc::CurrentRoute() const {
  if (SintetitzadorActual == tipus::UPCTV) return upctv_.Loaded() ? Route::Upctv : Route::None;
  if (chooser_ == nullptr) return Route::None;
  if (SintetitzadorActual == tipus::SAPI4) return Route::Sapi4;
  if (SintetitzadorActual == tipus::SAPI5) return Route::Sapi5;
  return Route::None;
}

void SintetitzadorsTramuc::ParlaText(const std::string& text) {
  const std::string copy = text + ' ';
  switch (CurrentRoute()) {
    case Route::Upctv:
      upctv_.Read(copy.c_str());
      break;
    case Route::Sapi4:
      chooser_->ParlaSAPI4(copy);
      break;
    case Route::Sapi5:
      chooser_->ParlaSAPI5(copy);
      break;
    case Route::None:
      break;
  }
}

std::int32_t SintetitzadorsTramuc::StatusSintetitzador() {
  switch (CurrentRoute()) {
    case Route::Upctv:
      return upctv_.Status();
    case Route::Sapi5:
      return chooser_->ParlantSAPI5;
    case Route::Sapi4:  // SAPI 4 cannot tell: callers never wait for it
    case Route::None:
      return 0;
  }
  return 0;
}

void SintetitzadorsTramuc::ParaSintetitzador() {
  switch (CurrentRoute()) {
    case Route::Upctv:
      upctv_.Stop();
      break;
    case Route::Sapi4:
      chooser_->ParaSAPI4();
      break;
    case Route::Sapi5:
      chooser_->ParaSAPI5();
      break;
    case Route::None:
      break;
  }
}

void SintetitzadorsTramuc::MostraEscollirSintetitzador() {
  if (chooser_) chooser_->ShowModal();
}

}  // namespace ressona
