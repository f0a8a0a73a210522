#include "fresh_records.h"

#include <dlfcn.h>
#include <elf.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "case.h"

namespace dorvinal::fuzz {
namespace {

using Word = std::uint64_t;
constexpr std::size_t pageSize = 4096;

// A record's symbol includes the address sanitizer's guard zone, so its bytes are moved unchecked, and
// through `volatile`, which keeps the compiler from calling the checked `memcpy` and `memset`.

__attribute__((no_sanitize("address", "undefined"))) void copyUnchecked(const volatile char* from,
                                                                        volatile char* to, std::size_t size) {
  for (std::size_t at = 0; at < size; ++at) to[at] = from[at];
}

__attribute__((no_sanitize("address", "undefined"))) void clearPage(volatile Word* page) {
  for (std::size_t at = 0; at < pageSize / sizeof(Word); ++at) page[at] = 0;
}

/// A run of a record's bytes with their first contents.
struct Stretch {
  char* start;
  std::size_t size;
  std::string contents;  ///< Empty for whole pages of zeros.

  void restore() const {
    if (!contents.empty()) return copyUnchecked(contents.data(), start, size);
    // Of the records' many megabytes, most have never been touched.
    std::vector<unsigned char> isInMemory(size / pageSize);
    mincore(start, size, isInMemory.data());
    for (std::size_t page = 0; page < isInMemory.size(); ++page) {
      if (isInMemory[page] != 0) clearPage(reinterpret_cast<Word*>(start + page * pageSize));
    }
  }
};

void remember(char* start, std::size_t size, bool startsAsZeros, std::vector<Stretch>& stretches) {
  const auto keep = [&stretches](char* from, std::size_t count) {
    stretches.push_back({from, count, std::string(count, '\0')});
    copyUnchecked(from, stretches.back().contents.data(), count);
  };
  if (!startsAsZeros || size < 2 * pageSize) return keep(start, size);

  const std::size_t head = pageSize - reinterpret_cast<std::uintptr_t>(start) % pageSize;
  const std::size_t tail = (size - head) % pageSize;
  keep(start, head);
  stretches.push_back({start + head, size - head - tail, ""});
  if (tail > 0) keep(start + size - tail, tail);
}

/// The records are the library's writable objects with C linkage; its symbol table knows them all.
std::vector<Stretch> findRecords() {
  const std::string library = contentsOf(DORVINAL_LIBRARY);
  const auto& header = *reinterpret_cast<const Elf64_Ehdr*>(library.data());
  const std::span sections(reinterpret_cast<const Elf64_Shdr*>(&library[header.e_shoff]), header.e_shnum);
  const Elf64_Shdr& table = *std::ranges::find(sections, Elf64_Word{SHT_DYNSYM}, &Elf64_Shdr::sh_type);
  const std::span symbols(reinterpret_cast<const Elf64_Sym*>(&library[table.sh_offset]),
                          table.sh_size / sizeof(Elf64_Sym));

  std::vector<Stretch> stretches;
  for (const Elf64_Sym& symbol : symbols) {
    const char* name = &library[sections[table.sh_link].sh_offset + symbol.st_name];
    if (ELF64_ST_TYPE(symbol.st_info) != STT_OBJECT || name[0] == '_') continue;
    const Elf64_Shdr& section = sections[symbol.st_shndx];
    if ((section.sh_flags & SHF_WRITE) == 0) continue;
    remember(static_cast<char*>(dlsym(RTLD_DEFAULT, name)), symbol.st_size, section.sh_type == SHT_NOBITS,
             stretches);
  }
  return stretches;
}

}  // namespace

void refreshRecords() {
  static const std::vector<Stretch> stretches = findRecords();
  for (const Stretch& stretch : stretches) stretch.restore();
}

}  // namespace dorvinal::fuzz
