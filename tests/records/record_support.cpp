/*
 * Runs the reader in board mode for the tests and turns records, trees and files into strings they
 * can compare. Each read fills a new ReadRecord, whose views and hooks are handed to the reader
 * through a context that lives only for the call. TempDir owns its folder from constructor to
 * destructor, so paths taken from it are valid only while it lives.
 */
#include "tests/records/record_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmora::testing {

ReadRecord ReadBytes(std::string_view bytes, RecordForm form, const std::string& fileName) {
  ReadRecord r;
  ReaderContext context;
  context.Views = &r.views;
  context.Hooks = &r.hooks;
  r.result = ReadRecordBytes(bytes, form, fileName, r.record, ReadMode::Board, context);
  return r;
}

ReadRecord ReadFile(const std::string& path) {
  ReadRecord r;
  ReaderContext context;
  context.Views = &r.views;
  context.Hooks = &r.hooks;
  r.result = ReadRecordFile(path, r.record, ReadMode::Board, context);
  return r;
}

std::vector<std::string> MoveTexts(const Record& record) {
  std::vector<std::string> texts;
  // Moves are numbered from 1, so move k ends up at index k - 1 of the result.
  for (int k = 1; k <= record.MoveCount; ++k)
    texts.emplace_back(record.MoveText[static_cast<std::size_t>(k)].View());
  return texts;
}

std::string TreeTokens(const SgfTree& tree) {
  std::string out;
  for (std::size_t at = 0; at < tree.Size();) {
    const SgfToken t = tree.At(at);
    switch (t.Kind) {
      case SgfTokenKind::TreeStart: out += '('; break;
      case SgfTokenKind::TreeEnd: out += ')'; break;
      case SgfTokenKind::Node: out += ';'; break;
      case SgfTokenKind::Identifier: out.append(t.Text); break;
      case SgfTokenKind::Value: out.append("[").append(t.Text).append("]"); break;
    }
    at = t.Next;
  }
  return out;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // An unopened file and an empty one both insert no characters, so the result is empty for
  // either.
  s << in.rdbuf();
  return s.str();
}

std::string Fixture(const std::string& name) { return std::string(VELMORA_FIXTURES) + "/" + name; }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-records-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overloads that take an error code report failure without throwing, as a destructor needs.
  std::error_code ignored;
  // A test may have taken the write permission away; give it back so the folder can go.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, std::string_view bytes) const {
  // An existing file of that name is emptied first.
  std::ofstream out(File(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velmora::testing
