#include "shell/ClipboardKeeper.h"

#include <utility>

namespace ressona {

void ClipboardKeeper::Remember(Clipboard& clipboard) {
  if (remembered_) return;
  std::string text = clipboard.GetText();
  if (!text.empty()) remembered_ = std::move(text);
}

void ClipboardKeeper::PutBack(Clipboard& clipboard) {
  if (!remembered_) return;
  // Set before the text: the change can come inside SetText, as Windows sends it.
  putBack_ = std::move(*remembered_);
  remembered_.reset();
  clipboard.SetText(*putBack_);
}

bool ClipboardKeeper::IsOwnChange(Clipboard& clipboard) {
  if (!putBack_) return false;
  const bool own = clipboard.GetText() == *putBack_;
  putBack_.reset();
  return own;
}

}  // namespace ressona
