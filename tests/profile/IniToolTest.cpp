#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ProfileTestSupport.h"

namespace ressona {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TemporaryFolder;
using test::WriteBytes;

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the built ressona-ini with the given arguments, its settings folder under `config`.
class IniToolTest : public ::testing::Test {
 protected:
  ToolRun Tool(const std::vector<std::string>& args) {
    const fs::path out = folder_ / "stdout";
    const fs::path err = folder_ / "stderr";
    const std::string configHome = "XDG_CONFIG_HOME=" + config_.string();
    const std::string home = "HOME=" + (folder_ / "home").string();
    const pid_t child = ::fork();
    if (child == 0) {
      const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(127);
      std::vector<char*> argv{const_cast<char*>(RESSONA_INI_TOOL)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      char* envp[] = {const_cast<char*>(configHome.c_str()), const_cast<char*>(home.c_str()),
                      nullptr};
      ::execve(RESSONA_INI_TOOL, argv.data(), envp);
      ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
      return {-1, "", ""};
    return {WEXITSTATUS(status), ReadBytes(out), ReadBytes(err)};
  }

  TemporaryFolder folder_;
  fs::path config_ = folder_ / "deep" / "config";
  std::string file_ = (folder_ / "given.ini").string();
};

TEST_F(IniToolTest, SetThenGetAFileByPath) {
  const ToolRun set = Tool({"set", file_, "Opcions", "Veu", "S\xCD \x80"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(ReadBytes(file_), "[Opcions]\r\nVeu=S\xCD \x80\r\n");

  const ToolRun get = Tool({"get", file_, "opcions", "VEU"});
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "S\xCD \x80\n");
}

TEST_F(IniToolTest, GetGivesTheDefaultAndCutsToSize) {
  WriteBytes(file_, "[s]\r\nk=abcdef\r\n");
  EXPECT_EQ(Tool({"get", file_, "s", "k", "dflt", "4"}).out, "abc\n");
  EXPECT_EQ(Tool({"get", file_, "s", "missing", "dflt"}).out, "dflt\n");
  EXPECT_EQ(Tool({"get", file_, "s", "missing", "dflt", "3"}).out, "df\n");
  EXPECT_EQ(Tool({"get", file_, "s", "missing"}).out, "\n");
  EXPECT_EQ(Tool({"get", file_, "s", "k", "", "0"}).out, "\n");
}

TEST_F(IniToolTest, BareNameIsInTheSettingsFolder) {
  EXPECT_EQ(Tool({"set", "Ressona.ini", "Opcions", "Veu", "1"}).exitCode, 0);
  EXPECT_EQ(ReadBytes(config_ / "tramuc" / "Ressona.ini"), "[Opcions]\r\nVeu=1\r\n");
  EXPECT_EQ(Tool({"get", "Ressona.ini", "Opcions", "Veu"}).out, "1\n");
}

TEST_F(IniToolTest, FailedSetExitsWithOneAndSaysWhy) {
  const std::string unwritable = (folder_ / "missing" / "x.ini").string();
  const ToolRun set = Tool({"set", unwritable, "s", "k", "v"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_NE(set.err.find(unwritable), std::string::npos) << set.err;
}

TEST_F(IniToolTest, WrongUsageExitsWithTwoAndUsageText) {
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"frob", file_, "s", "k"},
      {"get", file_, "s"},
      {"get", file_, "s", "k", "d", "8", "extra"},
      {"set", file_, "s", "k"},
      {"set", file_, "s", "k", "v", "extra"},
      {"get", file_, "s", "k", "d", "many"},
      {"get", file_, "s", "k", "d", "12x"},
      {"get", file_, "s", "k", "d", "-1"},
      {"get", file_, "s", "k", "d", ""},
  };
  for (const auto& args : wrong) {
    const ToolRun run = Tool(args);
    EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << ::testing::PrintToString(args);
    EXPECT_EQ(run.out, "") << ::testing::PrintToString(args);
  }
  EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
}  // namespace ressona
