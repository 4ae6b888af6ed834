// A small reader of a 64-bit ELF shared object: the dynamic symbol table with
// symbol versions, the static symbol table, the dynamic section, section
// names and program headers.  Enough to check what a library exports,
// imports and runs at load time without depending on external tools.
#pragma once

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace elfcheck {

// One symbol table entry with its names resolved. An undefined symbol keeps an empty version even
// when it asks for one, since only the library's own version definitions are looked up.
struct Symbol {
  std::string name;
  unsigned char bind = 0;  // STB_*
  unsigned char type = 0;  // STT_*
  std::uint16_t shndx = 0;
  std::uint64_t value = 0;
  std::string version;     // version name (dynamic symbols with a version)
  // Top bit of the version entry: set for name@V, which a lookup without a version passes over,
  // clear for the default name@@V.
  bool hidden_version = false;
  bool defined() const { return shndx != SHN_UNDEF; }
};

class Image {
 public:
  // Reads everything up front and throws on a malformed file. The order matters: the section
  // headers serve every later step, and the version tables must be filled before the dynamic
  // symbols look themselves up in them.
  explicit Image(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size test comes first so that the identification bytes exist when they are compared.
    // Byte order is checked because at() copies fields as they lie, without swapping.
    if (bytes_.size() < sizeof(Elf64_Ehdr) || std::memcmp(bytes_.data(), ELFMAG, SELFMAG) != 0 ||
        bytes_[EI_CLASS] != ELFCLASS64 || bytes_[EI_DATA] != ELFDATA2LSB)
      throw std::runtime_error(path + " is not a 64-bit little-endian ELF file");
    ehdr_ = at<Elf64_Ehdr>(0);
    // The stride is the entry size the header states, not sizeof; the index is widened so the
    // product is formed in 64 bits.
    for (unsigned i = 0; i < ehdr_.e_shnum; ++i)
      sections_.push_back(at<Elf64_Shdr>(ehdr_.e_shoff + std::uint64_t(i) * ehdr_.e_shentsize));
    for (unsigned i = 0; i < ehdr_.e_phnum; ++i)
      segments_.push_back(at<Elf64_Phdr>(ehdr_.e_phoff + std::uint64_t(i) * ehdr_.e_phentsize));
    read_versions();
    dynamic_symbols_ = read_symbols(SHT_DYNSYM, true);
    // A stripped library has no such section, which gives an empty list and no error.
    static_symbols_ = read_symbols(SHT_SYMTAB, false);
    read_dynamic();
  }

  const std::vector<Symbol>& dynamic_symbols() const { return dynamic_symbols_; }
  const std::vector<Symbol>& static_symbols() const { return static_symbols_; }
  // Names of the version definitions (the base definition, named after the
  // file, excluded).
  const std::vector<std::string>& version_definitions() const { return verdef_names_; }
  const std::vector<std::pair<std::int64_t, std::uint64_t>>& dynamic_entries() const {
    return dynamic_;
  }
  const std::vector<std::string>& needed() const { return needed_; }

  std::vector<std::string> section_names() const {
    std::vector<std::string> out;
    for (const auto& s : sections_) out.push_back(section_name(s));
    return out;
  }
  bool has_segment(std::uint32_t type) const {
    for (const auto& p : segments_)
      if (p.p_type == type) return true;
    return false;
  }

 private:
  // Copies instead of casting a pointer, since a file offset need not be aligned for T.
  template <class T>
  T at(std::uint64_t off) const {
    if (off + sizeof(T) > bytes_.size()) throw std::runtime_error("ELF read out of bounds");
    T v;
    std::memcpy(&v, bytes_.data() + off, sizeof(T));
    return v;
  }
  // The offset counts from the start of the string table, and a name without a terminator ends at
  // the table's end.
  std::string string_at(const Elf64_Shdr& strtab, std::uint64_t off) const {
    const std::uint64_t start = strtab.sh_offset + off;
    if (off >= strtab.sh_size || start >= bytes_.size()) throw std::runtime_error("bad string");
    const char* p = reinterpret_cast<const char*>(bytes_.data() + start);
    return std::string(p, strnlen(p, strtab.sh_size - off));
  }
  std::string section_name(const Elf64_Shdr& s) const {
    if (ehdr_.e_shstrndx == SHN_UNDEF) return {};
    return string_at(sections_.at(ehdr_.e_shstrndx), s.sh_name);
  }
  const Elf64_Shdr* section_of_type(std::uint32_t type) const {
    for (const auto& s : sections_)
      if (s.sh_type == type) return &s;
    return nullptr;
  }

  void read_versions() {
    if (const Elf64_Shdr* vd = section_of_type(SHT_GNU_verdef)) {
      const Elf64_Shdr& strtab = sections_.at(vd->sh_link);
      std::uint64_t off = vd->sh_offset;
      // Each record gives the byte distance to the next, relative to itself; zero ends the chain
      // even before sh_info records are read.
      for (std::uint64_t i = 0; i < vd->sh_info; ++i) {
        const auto def = at<Elf64_Verdef>(off);
        // The first auxiliary entry names the version itself; further ones would name its
        // predecessors and are not followed.
        const auto aux = at<Elf64_Verdaux>(off + def.vd_aux);
        const std::string name = string_at(strtab, aux.vda_name);
        // Records may leave gaps or come in any order: index 3 on an empty table grows it to four
        // slots, the unused ones blank.
        if (verdef_by_index_.size() <= def.vd_ndx) verdef_by_index_.resize(def.vd_ndx + 1);
        verdef_by_index_[def.vd_ndx] = name;
        if (!(def.vd_flags & VER_FLG_BASE)) verdef_names_.push_back(name);
        if (def.vd_next == 0) break;
        off += def.vd_next;
      }
    }
    if (const Elf64_Shdr* vs = section_of_type(SHT_GNU_versym)) {
      for (std::uint64_t i = 0; i < vs->sh_size / 2; ++i)
        versym_.push_back(at<std::uint16_t>(vs->sh_offset + 2 * i));
    }
  }

  std::vector<Symbol> read_symbols(std::uint32_t type, bool with_versions) const {
    std::vector<Symbol> out;
    const Elf64_Shdr* tab = section_of_type(type);
    if (!tab) return out;
    const Elf64_Shdr& strtab = sections_.at(tab->sh_link);
    const std::uint64_t n = tab->sh_size / sizeof(Elf64_Sym);
    // Entry 0 is the reserved null symbol. The loop index still counts from the table's start,
    // because the version array runs parallel to it.
    for (std::uint64_t i = 1; i < n; ++i) {
      const auto s = at<Elf64_Sym>(tab->sh_offset + i * sizeof(Elf64_Sym));
      Symbol sym;
      sym.name = string_at(strtab, s.st_name);
      sym.bind = ELF64_ST_BIND(s.st_info);
      sym.type = ELF64_ST_TYPE(s.st_info);
      sym.shndx = s.st_shndx;
      sym.value = s.st_value;
      if (with_versions && i < versym_.size()) {
        const std::uint16_t v = versym_[i];
        // The low 15 bits are the version index: 0x8003 gives index 3 and hidden.
        const std::uint16_t idx = v & 0x7fff;
        sym.hidden_version = (v & 0x8000) != 0;
        // Indices 0 and 1 mean local and unversioned global. For an undefined symbol the index
        // refers to a required version, which is not in this table.
        if (sym.defined() && idx > 1 && idx < verdef_by_index_.size())
          sym.version = verdef_by_index_[idx];
      }
      out.push_back(sym);
    }
    return out;
  }

  void read_dynamic() {
    const Elf64_Shdr* dyn = section_of_type(SHT_DYNAMIC);
    if (!dyn) return;
    const Elf64_Shdr& strtab = sections_.at(dyn->sh_link);
    for (std::uint64_t off = dyn->sh_offset; off + sizeof(Elf64_Dyn) <= dyn->sh_offset + dyn->sh_size;
         off += sizeof(Elf64_Dyn)) {
      const auto d = at<Elf64_Dyn>(off);
      // The terminator is not stored, and padding entries behind it are ignored.
      if (d.d_tag == DT_NULL) break;
      dynamic_.emplace_back(d.d_tag, d.d_un.d_val);
      if (d.d_tag == DT_NEEDED) needed_.push_back(string_at(strtab, d.d_un.d_val));
    }
  }

  std::vector<unsigned char> bytes_;
  Elf64_Ehdr ehdr_{};
  std::vector<Elf64_Shdr> sections_;
  std::vector<Elf64_Phdr> segments_;
  std::vector<std::uint16_t> versym_;
  std::vector<std::string> verdef_by_index_;
  std::vector<std::string> verdef_names_;
  std::vector<Symbol> dynamic_symbols_;
  std::vector<Symbol> static_symbols_;
  std::vector<std::pair<std::int64_t, std::uint64_t>> dynamic_;
  std::vector<std::string> needed_;
};

}  // namespace elfcheck
