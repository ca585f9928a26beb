// A GTP engine whose answers a test chooses: gtp_script_engine SCRIPT LOG.
//
// It writes its process id to LOG.pid, every command line it receives to LOG (one a line, as
// received, without CR) and answers from SCRIPT, whose lines are
//   COMMAND REPLY   the next COMMAND gets REPLY; the lines of one command are used in order
//   known WORDS     the commands it knows (default: the commands of a game and the helpers)
//   knowalso WORDS  commands it knows besides those
//   helper          at the start, leaves a helper behind in a session of its own (setsid sleep
//                   1000), whose process id goes to LOG.helper
//   helper keep     the same, the helper keeping the engine's input, output and error output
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
//   stream MS L1 || L2 || ...
//                   an analysis stream: "=", then the lines L1, L2... one every MS milliseconds,
//                   then nothing more; once a line comes in, the empty line that ends the
//                   stream. A line CRASH exits at once, FLOOD writes lines of junk without end,
//                   ENDLESS a line without end, DEAF never ends the stream, END ends it unasked
// Without a script line left for it, a command gets: name "Scripted Engine", version "1.0",
// list_commands the known commands, known_command true or false, quit "=" and the end, a known
// command "=" (genmove "? no move scripted"), any other "? unknown command".
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Script {
  std::map<std::string, std::deque<std::string>> Replies;
  std::set<std::string> Known{"protocol_version", "name", "version", "known_command",
                              "list_commands", "quit", "boardsize", "clear_board", "komi", "play",
                              "genmove", "undo", "set_free_handicap", "final_status_list"};
  bool Ids = true;
  bool Helper = false;
  bool HelperKeepsChannels = false;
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
    } else if (command == "helper") {
      script.Helper = true;
      std::string keep;
      script.HelperKeepsChannels = (words >> keep) && keep == "keep";
    } else if (command == "knowalso") {
      for (std::string w; words >> w;) script.Known.insert(w);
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

// True once a line has come in within ms milliseconds (the line is left for the main loop).
bool InputWithin(int ms) {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return poll(&in, 1, ms) > 0;
}

void Stream(const Script& script, const std::string& id, const std::string& what) {
  std::istringstream words(what);
  int ms = 0;
  words >> ms;
  std::string rest;
  std::getline(words >> std::ws, rest);
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t bar = rest.find(" || ", at);
    lines.push_back(rest.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    if (bar == std::string::npos) break;
    at = bar + 4;
  }
  Write("=" + (script.Ids ? id : std::string()) + "\n");
  for (const std::string& line : lines) {
    if (line == "DEAF") Silent();
    if (InputWithin(ms)) break;
    if (line == "CRASH") {
      std::fputs("engine crashed\n", stderr);
      std::_Exit(3);
    }
    if (line == "FLOOD")
      for (;;) Write("junk junk junk\n");
    if (line == "ENDLESS")
      for (;;) Write("info move D4 visits 1 winrate 0.5 pv D4 D4 D4 D4 D4 D4");
    if (line == "END") {
      Write("\n");
      return;
    }
    Write(Unescaped(line) + "\n");
  }
  InputWithin(-1);
  Write("\n");
}

// setsid sleep 1000 in a child of ours: setsid makes the child a session of its own, as a
// daemon helper of an engine does.
void StartHelper(const std::string& log, bool keepChannels) {
  char setsid[] = "setsid";
  char sleep[] = "sleep";
  char seconds[] = "1000";
  char* argv[] = {setsid, sleep, seconds, nullptr};
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;  // a daemon keeps none of the engine's channels
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd <= 2 && !keepChannels; ++fd)
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  const int rc = posix_spawnp(&pid, "setsid", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return;
  if (std::FILE* f = std::fopen((log + ".helper").c_str(), "w")) {
    std::fprintf(f, "%ld\n", static_cast<long>(pid));
    std::fclose(f);
  }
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
  } else if (head == "stream") {
    Stream(script, id, rest);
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
  if (script.Helper) StartHelper(argv[2], script.HelperKeepsChannels);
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
