#include "support/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace ressona::test {

TemporaryFolder::TemporaryFolder(const std::string& prefix, const std::filesystem::path& base) {
  const std::filesystem::path under = base.empty() ? std::filesystem::temp_directory_path() : base;
  std::string pattern = (under / (prefix + ".XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot make a folder like " + pattern + ": " + std::strerror(errno));
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  namespace fs = std::filesystem;
  std::error_code ignored;  // a folder already gone is what we want
  // A test may have left a folder read-only; give the owner back its rights so it can go.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
    if (entry.is_directory(ignored))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

}  // namespace ressona::test
