#include "platform/sim/replace_host_file.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace setup::sim {

void ReplaceHostFile(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path temp = file.string() + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, file);
}

}  // namespace setup::sim
