#pragma once
// The user's clipboard text, kept across the copies the captures make: remembered before a
// capture's copy, put back once the captured text has been read. UI thread.
#include <optional>
#include <string>

#include "platform/Clipboard.h"

namespace ressona {

class ClipboardKeeper {
 public:
  // Before a capture's copy: remembers the clipboard's text, unless a capture whose copy
  // has not come yet remembered it already. Only text is kept: a clipboard without text
  // leaves nothing to put back.
  void Remember(Clipboard& clipboard);
  // A capture has been served: puts the remembered text back, if there is one.
  void PutBack(Clipboard& clipboard);
  // The captures' copies never came: the clipboard still holds the user's text, and what was
  // remembered would be stale by the next capture.
  void Forget() { remembered_.reset(); }
  // At each clipboard change, before anything else is made of it: true for the change that
  // putting back caused, which is then done with. A change whose text is not the one put back
  // is someone else's copy.
  bool IsOwnChange(Clipboard& clipboard);

 private:
  std::optional<std::string> remembered_;
  std::optional<std::string> putBack_;
};

}  // namespace ressona
