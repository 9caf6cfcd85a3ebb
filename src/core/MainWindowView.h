#pragma once
// The part of the main window the features beyond the original program may use. UI thread.
#include <cstddef>
#include <functional>
#include <string>

namespace ressona {

class MainWindowView {
 public:
  virtual std::string MemoText() const = 0;
  // Marks a stretch of the memo's text and keeps it in view; Clear takes the mark away.
  virtual void SetMemoHighlight(std::size_t offset, std::size_t length) = 0;
  virtual void ClearMemoHighlight() = 0;
  // Runs work as a click on the window's own controls runs: an error goes to the error box.
  virtual void RunGuarded(const std::function<void()>& work) = 0;
  // While a dialog takes keys: the hooks rest and the hot keys are given back, so that a key
  // reaches the dialog and sets nothing in motion. Resume takes them up again, with the hot
  // keys the preferences name by then, and names those keys in the captions.
  virtual void HoldKeys() = 0;
  virtual void ResumeKeys() = 0;

 protected:
  ~MainWindowView() = default;
};

}  // namespace ressona
