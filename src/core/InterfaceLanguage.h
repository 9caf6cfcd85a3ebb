#pragma once
// The interface language, Catalan or Castilian, as the program's state: the main window's
// language menu sets it, and captions, the tray, dialogs and messages read it here. UI thread.
#include <cstddef>
#include <functional>
#include <vector>

namespace ressona {

// A text the user sees, Windows-1252, in both interface languages.
struct TwoLanguageText {
  const char* catala;
  const char* castellano;
};

class InterfaceLanguage {
 public:
  bool Castellano() const { return castellano_; }
  // Tells every listener when the language changes.
  void Set(bool castellano);
  // The text in the interface language.
  const char* operator()(const TwoLanguageText& text) const {
    return castellano_ ? text.castellano : text.catala;
  }
  const char* operator()(const char* catala, const char* castellano) const {
    return castellano_ ? castellano : catala;
  }
  // Runs after each change, in the order added.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  bool castellano_ = false;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace ressona
