// A machine without the UPCTV engine library: Ressona still starts, on the other engines.
#include "RessonaTest.h"

namespace ressona::e2e {
namespace {

class WithoutUpctvTest : public RessonaTest {
 protected:
  // The program and its libraries, all but libupctv.so, in a folder of their own.
  std::filesystem::path ProgramWithoutUpctv() {
    namespace fs = std::filesystem;
    fs::path bin = Folder() / "bin";
    fs::create_directory(bin);
    fs::copy_file(RESSONA_PROGRAM, bin / "ressona");
    for (const fs::directory_entry& entry : fs::directory_iterator(RESSONA_PROGRAM_DIR)) {
      fs::path name = entry.path().filename();
      if (name.extension() == ".so" && name != "libupctv.so")
        fs::copy_file(entry.path(), bin / name);
    }
    ToolResult dynamic = RunTool({"/usr/bin/readelf", "-d", (bin / "ressona").string()});
    EXPECT_EQ(dynamic.output.find(RESSONA_PROGRAM_DIR), std::string::npos)
        << "the program's RUNPATH names the build folder, so a copy still loads libupctv.so "
           "from there:\n"
        << dynamic.output;
    return bin / "ressona";
  }
};

TEST_F(WithoutUpctvTest, StartsSpeaksNothingAndListsNoUpctvVoice) {
  ChildProcess& ressona = Start({"/I:C", "/L:1", "Bon dia"}, "speech", ProgramWithoutUpctv());
  WindowId main = WaitForMainWindow();

  // With no UPCTV voice the list starts with nothing chosen; Down takes its first entry,
  // the first SAPI 4 mode.
  EXPECT_EQ(ChooseVoice(main, {"Down", "Return"}), "SAPI 4 - VERBIO Femenino-Espa\xF1ol");

  // The request was read long before the dialog opened: anything said would be here by now.
  EXPECT_LT(ReadRecording(Wav("speech")).Rms(), kSpeechRms);
  EXPECT_EQ(Quit(ressona, main), 0);
}

}  // namespace
}  // namespace ressona::e2e
