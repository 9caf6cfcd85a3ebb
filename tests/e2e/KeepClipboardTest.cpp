// F8 in a real editor with the clipboard kept: the user's own clipboard text is back once the
// selection has been read; without the preference the selection stays on the clipboard.
#include "EditorReading.h"

namespace ressona::e2e {
namespace {

class KeepClipboardTest : public EditorReading, public ::testing::WithParamInterface<bool> {};

TEST_P(KeepClipboardTest, F8LeavesTheClipboardAsThePreferenceSays) {
  const bool keep = GetParam();
  StartReading({{"PREFERENCIES", "CONSERVA PORTAPAPERS", keep ? "S\xCD" : "NO"}});
  std::optional<ClipboardHolder> users(std::in_place, "el meu text", Folder());
  PressKeys(std::vector<std::string>(9, "shift+Right"));
  const std::size_t before = Heard();
  PressKeys({"F8"});
  const double reference = ReferenceSeconds("Avui plou", Wav("reference"));
  EXPECT_NEAR(SpokenAfter(before), reference, 0.1 * reference) << "the selection was read";
  const std::string expected = keep ? "el meu text" : "Avui plou";
  EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == expected; }, std::chrono::seconds(5)))
      << "the clipboard holds \"" << ClipboardText() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Preference, KeepClipboardTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Kept" : "NotKept"; });

}  // namespace
}  // namespace ressona::e2e
