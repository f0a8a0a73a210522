/*
 * Provides the two reference tasks whose times the workloads are divided by. Both take paths
 * relative to the current directory and throw on failure, so a broken reference cannot pass for a
 * fast one.
 */
#include "yardsticks.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

namespace dorvinal::bench {

void parseWithDxflib(const std::string& path) {
  DL_CreationAdapter keepsNothing;
  if (!DL_Dxf().in(path, &keepsNothing)) throw std::runtime_error("dxflib cannot read " + path);
}

void readAndWrite(const std::vector<std::string>& paths, std::size_t outputSize) {
  std::array<char, 4096> block;
  const std::string bytes(outputSize, ' ');
  for (const std::string& path : paths) {
    const int input = open(path.c_str(), O_RDONLY);
    ssize_t count = 0;
    // A failed `open` gives -1, on which `read` fails too. The loop then ends with a negative
    // count, which the check below reports.
    do {
      count = read(input, block.data(), block.size());
    } while (count > 0);
    close(input);

    const int output = open((path + ".copy").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const bool written = write(output, bytes.data(), bytes.size()) == std::ssize(bytes);
    // `close` stands first so that it runs even after a failed write. A partial write counts as a
    // failure.
    if (close(output) != 0 || !written || count < 0) throw std::runtime_error("cannot copy " + path);
  }
}

}  // namespace dorvinal::bench
