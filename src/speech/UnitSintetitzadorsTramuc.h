#pragma once
// The one door through which the program speaks, stops and asks whether speech goes on: the
// reading model under the names the program has always called.
#include <cstdint>
#include <string>

#include "speech/ReadingModel.h"

namespace ressona {

namespace ui {
class Form;
}

// Engine kinds (TipusSintetitzador), compared byte for byte.
namespace tipus {
constexpr const char* UPCTV = "UPCTV";
constexpr const char* SAPI4 = "SAPI 4";
constexpr const char* SAPI5 = "SAPI 5";
constexpr const char* AHOTTS = "AHOTTS";
}  // namespace tipus

class SintetitzadorsTramuc {
 public:
  explicit SintetitzadorsTramuc(ReadingModel& model)
      : SintetitzadorActual(model.engineKind), VeuActual(model.voiceName), model_(model) {}
  // The chooser exists from start-up to the end of the run; null once it is gone.
  void SetChooser(ui::Form* chooser) { chooser_ = chooser; }
  ReadingModel& Model() { return model_; }

  // The current engine state, held by the model; only the chooser writes it.
  std::string& SintetitzadorActual;
  std::string& VeuActual;

  void ParlaText(const std::string& text) { model_.Speak(text); }
  std::int32_t StatusSintetitzador() { return model_.Status(); }
  void ParaSintetitzador() { model_.Stop(); }
  void MostraEscollirSintetitzador();

 private:
  ReadingModel& model_;
  ui::Form* chooser_ = nullptr;
};

}  // namespace ressona
