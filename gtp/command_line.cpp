/*
 * Decides which command line starts the engine, splits it into words and finds the program that
 * the first word names. The functions share no state: the words of SplitCommandLine go to the
 * transport, and the first of them to FindProgram. Failure is told by an empty result, not by an
 * error text.
 */
#include "gtp/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

namespace velmora::gtp {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasWord(std::string_view text) {
  for (char c : text)
    if (!IsBlank(c)) return true;
  return false;
}

// stat follows links, so a link to a program counts. The test for a regular file keeps out
// folders, which often carry the execute bit too.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string ChooseEngineCommand(std::optional<std::string_view> option, const char* environment,
                                std::string_view setting) {
  if (option && HasWord(*option)) return std::string(*option);
  if (environment != nullptr && HasWord(environment)) return environment;
  if (HasWord(setting)) return std::string(setting);
  return std::string(DefaultEngineCommand);
}

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word, because quotes can make an empty word: a '' b gives three words, the
  // second empty.
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(line.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // Before any other byte the backslash stays: "a\n" keeps all three characters, while
        // "a\"b" becomes a"b.
        const bool escape = line[i] == '\\' && i + 1 < line.size() &&
                            std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos;
        if (escape) ++i;
        word += line[i];
      }
      if (i >= line.size()) return std::nullopt;
    } else if (c == '\\') {
      if (i + 1 >= line.size()) return std::nullopt;
      word += line[++i];
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  if (words.empty()) return std::nullopt;
  // Tested on the finished words, so a line break inside quotes or after a backslash is caught as
  // well.
  for (const std::string& w : words)
    if (w.find('\n') != std::string::npos || w.find('\r') != std::string::npos) return std::nullopt;
  return words;
}

std::string FindProgram(std::string_view word, const char* pathVariable) {
  if (word.empty()) return {};
  if (word.find('/') != std::string_view::npos) {
    std::string path(word);
    return IsExecutableFile(path) ? path : std::string();
  }
  std::string folders = pathVariable != nullptr ? pathVariable : "";
  // Appended last, so PATH has precedence. Without PATH the text starts with a colon, and the
  // empty entry before it is skipped.
  folders += ":/usr/local/games:/usr/games";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry would mean the current folder; an engine is never taken from there unasked.
    if (end > start) {
      std::string candidate = folders.substr(start, end - start) + "/" + std::string(word);
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace velmora::gtp
