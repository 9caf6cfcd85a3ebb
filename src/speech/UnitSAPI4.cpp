#include "speech/UnitSAPI4.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/Errors.h"

namespace ressona {

namespace {
constexpr std::uint32_t CHARSET_TEXT = 0;
// ITTSBufNotifySink's interface ID, {E4963D40-C743-11CD-80E5-00AA003E4B50}, in memory order.
constexpr Guid IID_ITTSBufNotifySink{{0x40, 0x3D, 0x96, 0xE4, 0x43, 0xC7, 0xCD, 0x11, 0x80, 0xE5,
                                      0x00, 0xAA, 0x00, 0x3E, 0x4B, 0x50}};
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// One text's sink. The engine's thread, or inside a call of the central's: it only posts.
class UnitSAPI4::TextNotifications : public Sapi4BufNotifySink {
 public:
  TextNotifications(EventLoop& loop, const UnitSAPI4& unit, std::string text)
      : loop_(loop), unit_(unit.self_), text_(std::move(text)) {}

  void WordPosition(std::uint32_t byteOffset) override {
    const std::size_t start = std::min<std::size_t>(byteOffset, text_.size());
    const std::size_t end = std::find_if(text_.begin() + static_cast<std::ptrdiff_t>(start),
                                         text_.end(), Blank) - text_.begin();
    loop_.Post([unit = unit_, start, length = end - start] {
      const std::shared_ptr<UnitSAPI4*> alive = unit.lock();
      if (alive && length > 0 && (*alive)->OnWord) (*alive)->OnWord(start, length);
    });
  }

  void TextDataDone() override {
    loop_.Post([unit = unit_] {
      if (const std::shared_ptr<UnitSAPI4*> alive = unit.lock()) --(*alive)->unfinished_;
    });
  }

 private:
  EventLoop& loop_;
  std::weak_ptr<UnitSAPI4*> unit_;
  const std::string text_;  // as given, without its terminating zero
};

void UnitSAPI4::Check(HRESULT result) {
  if (result < 0) throw ComError(result, sapi4_.ErrorText(result));
}

void UnitSAPI4::Obre() {
  Check(sapi4_.CreateAudioDestination(&DispositiuAudioSAPI4));
  Check(DispositiuAudioSAPI4->DeviceNumSet(WAVE_MAPPER));
  Check(sapi4_.CreateEnumerator(&EnumeradorSAPI4));
  Check(EnumeradorSAPI4->Reset());
}

bool UnitSAPI4::SeguentMode(ModeInfo& mode) {
  std::uint32_t fetched = 0;
  Check(EnumeradorSAPI4->Next(1, &mode, &fetched));
  return fetched > 0;
}

void UnitSAPI4::SeleccionaMode(const ModeInfo& mode) {
  CentralSAPI4.reset();
  Guid modeId;
  std::memcpy(modeId.bytes.data(), mode.data() + kModeIdOffset, modeId.bytes.size());
  std::shared_ptr<Sapi4Central> central;
  Check(EnumeradorSAPI4->Select(modeId, &central, DispositiuAudioSAPI4));
  CentralSAPI4 = std::move(central);
}

void UnitSAPI4::Parla(const std::string& text) {
  if (!CentralSAPI4) return;
  // The block is the text and its terminating zero.
  Check(CentralSAPI4->TextData(CHARSET_TEXT, 0, text.c_str(),
                               static_cast<std::uint32_t>(text.size() + 1),
                               std::make_shared<TextNotifications>(loop_, *this, text),
                               IID_ITTSBufNotifySink));
  ++unfinished_;
}

void UnitSAPI4::Para() {
  if (!CentralSAPI4) return;
  Check(CentralSAPI4->AudioReset());
}

std::string UnitSAPI4::NomMode(const ModeInfo& mode) {
  const auto* begin = mode.data() + kModeNameOffset;
  const auto* end = std::find(begin, begin + kModeNameSize, std::uint8_t{0});
  return std::string(begin, end);
}

}  // namespace ressona
