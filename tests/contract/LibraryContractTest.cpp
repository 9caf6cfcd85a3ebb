// LoadLibrary and friends, held by the simulated and the real ground alike.
#include <gtest/gtest.h>

#include "X11Grounds.h"

namespace ressona::contract {
namespace {

template <typename Ground>
class LibraryContract : public ::testing::Test {
 protected:
  Ground ground;
  Library& library = ground.library();
};

TYPED_TEST_SUITE(LibraryContract, LibraryGrounds);

TYPED_TEST(LibraryContract, LoadsByTheWindowsNameAndFindsTheExport) {
  ModuleHandle module = this->library.Load(kPresentLibrary);
  ASSERT_GE(module, 32u) << "below 32 means not loaded";

  void* function = this->library.GetProcAddress(module, kPresentExport);
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(reinterpret_cast<int (*)()>(function)(), 0);
  this->library.Free(module);
}

TYPED_TEST(LibraryContract, AMissingExportIsNull) {
  ModuleHandle module = this->library.Load(kPresentLibrary);
  ASSERT_GE(module, 32u);
  EXPECT_EQ(this->library.GetProcAddress(module, "NoHiEs"), nullptr);
  this->library.Free(module);
}

TYPED_TEST(LibraryContract, AMissingLibraryGivesZero) {
  EXPECT_EQ(this->library.Load("NOEXISTEIX.DLL"), 0u);
}

TYPED_TEST(LibraryContract, EachLoadHoldsTheLibraryUntilItsOwnFree) {
  ModuleHandle first = this->library.Load(kPresentLibrary);
  ModuleHandle second = this->library.Load(kPresentLibrary);
  EXPECT_EQ(first, second);

  this->library.Free(second);
  EXPECT_NE(this->library.GetProcAddress(first, kPresentExport), nullptr);
  this->library.Free(first);
}

#ifdef RESSONA_CONTRACT_LINUX
TEST(SharedObjectName, MapsWindowsFileNames) {
  struct Case {
    const char* windows;
    const char* shared;
  };
  const Case cases[] = {
      {"UPCTV.DLL", "libupctv.so"},          // written in capitals: lower-cased
      {"upctv.dll", "libupctv.so"},
      {"LlibreriaRessona.dll", "libLlibreriaRessona.so"},  // mixed case: kept as written
      {"C:\\WINDOWS\\SYSTEM\\UPCTV.DLL", "libupctv.so"},
      {"Z", "libz.so"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(linux_ground::SharedObjectName(c.windows), c.shared) << c.windows;
  }
}

TEST(DynamicLibrary, FindsASystemLibraryThroughTheLoadersSearch) {
  linux_ground::DynamicLibrary library;
  ModuleHandle zlib = library.Load("Z.DLL");
  ASSERT_NE(zlib, 0u);
  EXPECT_NE(library.GetProcAddress(zlib, "zlibVersion"), nullptr);
  library.Free(zlib);
}
#endif

}  // namespace
}  // namespace ressona::contract
