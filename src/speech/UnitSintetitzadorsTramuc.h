#pragma once
// The one door through which the program speaks, stops and asks whether speech goes on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "speech/UnitUPCTV.h"

namespace ressona {

class TFormEscollirSintetitzador;

// Engine kinds (TipusSintetitzador), compared byte for byte.
namespace tipus {
constexpr const char* UPCTV = "UPCTV";
constexpr const char* SAPI4 = "SAPI 4";
constexpr const char* SAPI5 = "SAPI 5";
constexpr const char* AHOTTS = "AHOTTS";
}  // namespace tipus

class SintetitzadorsTramuc {
 public:
  explicit SintetitzadorsTramuc(UnitUPCTV& upctv) : upctv_(upctv) {}
  // The chooser owns the SAPI engines; it exists from start-up to the end of the run.
  void SetChooser(TFormEscollirSintetitzador* chooser) { chooser_ = chooser; }

  // The current engine state; only the chooser writes it.
  std::string SintetitzadorActual;
  std::string VeuActual;

  // UI thread. Set by the voice controls: the chooser has made a voice current; a word of the
  // text last given to ParlaText is being heard (offset and length in that text).
  std::function<void()> OnVoiceChosen;
  std::function<void(std::size_t offset, std::size_t length)> OnWord;

  void ParlaText(const std::string& text);
  std::int32_t StatusSintetitzador();
  void ParaSintetitzador();
  void MostraEscollirSintetitzador();

 private:
  enum class Route { None, Upctv, Sapi4, Sapi5 };
  Route CurrentRoute() const;

  UnitUPCTV& upctv_;
  TFormEscollirSintetitzador* chooser_ = nullptr;
};

}  // namespace ressona
