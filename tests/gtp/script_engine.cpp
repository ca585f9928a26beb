// A GTP engine whose answers a test chooses: gtp_script_engine SCRIPT LOG.
//
// It writes its process id to LOG.pid, every command line it receives to LOG (one a line, as
// received, without CR) and answers from SCRIPT, whose lines are
//   COMMAND REPLY   the next COMMAND gets REPLY; the lines of one command are used in order
//   known WORDS     the commands it knows (default: the commands of a game and the helpers)
//   noids           answers carry no id
//   # ...           a comment
// REPLY is one of
//   = TEXT          success, TEXT after the marker ("\n" in TEXT is a line break)
//   ? TEXT          failure
//   raw TEXT        exactly these bytes and nothing else (escapes \n \r \t \\)
//   crash           exits with status 3 at once, after "engine crashed" on its error output
//   silent          never answers again and ignores the end of its input
//   flood           writes an answer that never ends
//   hold TEXT       waits for SIGUSR1, then answers "= TEXT"
// Without a script line left for it, a command gets: name "Scripted Engine", version "1.0",
// list_commands the known commands, known_command true or false, quit "=" and the end, a known
// command "=" (genmove "? no move scripted"), any other "? unknown command".
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Script {
  std::map<std::string, std::deque<std::string>> Replies;
  std::set<std::string> Known{"protocol_version", "name", "version", "known_command",
                              "list_commands", "quit", "boardsize", "clear_board", "komi", "play",
                              "genmove", "undo", "set_free_handicap", "final_status_list"};
  bool Ids = true;
};

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
  }
  return out;
}

Script ReadScript(const char* path) {
  Script script;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "noids") {
      script.Ids = false;
    } else if (command == "known") {
      script.Known.clear();
      for (std::string w; words >> w;) script.Known.insert(w);
    } else {
      const std::size_t at = line.find(' ');
      script.Replies[command].push_back(at == std::string::npos ? "" : line.substr(at + 1));
    }
  }
  return script;
}

void Write(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void Answer(const Script& script, char marker, const std::string& id, const std::string& text) {
  std::string out(1, marker);
  if (script.Ids) out += id;
  if (!text.empty()) out += " " + text;
  Write(out + "\n\n");
}

[[noreturn]] void Silent() {
  for (;;) pause();
}

[[noreturn]] void Flood() {
  Write("= ");
  for (;;) Write("an answer without end\n");
}

std::string DefaultText(const Script& script, const std::string& command, const std::string& args,
                        char& marker) {
  marker = '=';
  if (command == "name") return "Scripted Engine";
  if (command == "version") return "1.0";
  if (command == "protocol_version") return "2";
  if (command == "list_commands") {
    std::string list;
    for (const std::string& k : script.Known) list += (list.empty() ? "" : "\n") + k;
    return list;
  }
  if (command == "known_command") return script.Known.count(args) ? "true" : "false";
  if (script.Known.count(command) == 0) {
    marker = '?';
    return "unknown command";
  }
  if (command == "genmove") {
    marker = '?';
    return "no move scripted";
  }
  return "";
}

void Reply(Script& script, const std::string& id, const std::string& command, const std::string& args) {
  std::deque<std::string>& queue = script.Replies[command];
  if (queue.empty()) {
    char marker = '=';
    const std::string text = DefaultText(script, command, args, marker);
    Answer(script, marker, id, text);
    if (command == "quit") std::exit(0);
    return;
  }
  const std::string reply = queue.front();
  queue.pop_front();
  const std::string head = reply.substr(0, reply.find(' '));
  const std::string rest = reply.size() > head.size() ? reply.substr(head.size() + 1) : "";
  if (head == "=" || head == "?") {
    Answer(script, head[0], id, Unescaped(rest));
  } else if (head == "raw") {
    Write(Unescaped(rest));
  } else if (head == "crash") {
    std::fputs("engine crashed\n", stderr);
    std::_Exit(3);
  } else if (head == "silent") {
    Silent();
  } else if (head == "flood") {
    Flood();
  } else if (head == "hold") {
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    int sig = 0;
    sigwait(&usr1, &sig);
    Answer(script, '=', id, Unescaped(rest));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: gtp_script_engine SCRIPT LOG\n", stderr);
    return 2;
  }
  // Blocked from the start, so that a SIGUSR1 sent before "hold" waits for it.
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigprocmask(SIG_BLOCK, &usr1, nullptr);
  Script script = ReadScript(argv[1]);
  std::FILE* log = std::fopen(argv[2], "a");
  if (log == nullptr) return 2;
  if (std::FILE* pid = std::fopen((std::string(argv[2]) + ".pid").c_str(), "w")) {
    std::fprintf(pid, "%ld\n", static_cast<long>(getpid()));
    std::fclose(pid);
  }
  char* raw = nullptr;
  std::size_t capacity = 0;
  while (getline(&raw, &capacity, stdin) >= 0) {
    std::string line;
    for (const char* c = raw; *c != '\0'; ++c)
      if (*c != '\r' && *c != '\n') line += *c;
    if (line.empty()) continue;
    std::fputs((line + "\n").c_str(), log);
    std::fflush(log);
    std::size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    const std::string id = line.substr(0, i);
    std::istringstream words(line.substr(i));
    std::string command;
    words >> command;
    std::string args;
    std::getline(words >> std::ws, args);
    Reply(script, id, command, args);
  }
  std::free(raw);
  return 0;
}
