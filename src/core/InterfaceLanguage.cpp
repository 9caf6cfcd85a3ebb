#include "core/InterfaceLanguage.h"

namespace ressona {

void InterfaceLanguage::Set(bool castellano) {
  if (castellano == castellano_) return;
  castellano_ = castellano;
  for (const auto& listener : listeners_) listener();
}

}  // namespace ressona
