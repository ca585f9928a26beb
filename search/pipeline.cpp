#include "search/pipeline.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <queue>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include "base/paths.h"
#include "search/matcher.h"
#include "search/opening_cache.h"
#include "search/opening_index.h"
#include "search/position_board.h"

namespace velmora {

FileOutcome MatchOpening(const SearchPattern& pattern, const RecordOpening& opening) {
  FileOutcome o;
  Int16 symmetry = 0;
  Int16 last = 0;
  o.Game = opening.Game;
  o.FirstMove = MatchAnyVariant(pattern, opening, symmetry, last);
  o.SearchSymmetry = symmetry;
  o.HasHandicap = opening.HasHandicap();
  o.Result = opening.Result;
  if (o.FirstMove != 0) {
    o.State = FileOutcome::Result::Hit;
    o.FirstColour = opening.MoveColor[static_cast<std::size_t>(o.FirstMove)];
    o.LastMove = last;
    if (last < opening.MoveCount) {
      o.NextX = opening.MoveX[static_cast<std::size_t>(last + 1)];
      o.NextY = opening.MoveY[static_cast<std::size_t>(last + 1)];
    }
  }
  return o;
}

namespace {

class SequenceMatch final : public RecordTest {
 public:
  explicit SequenceMatch(const SearchPattern& pattern) : pattern_(pattern) {}
  int MovesNeeded() const override { return std::min(MatcherReach(pattern_) + 1, OpeningMoves); }
  FileOutcome Test(const RecordOpening& opening) const override {
    return MatchOpening(pattern_, opening);
  }

 private:
  SearchPattern pattern_;
};

}  // namespace

std::shared_ptr<const RecordTest> SequenceTest(const SearchPattern& pattern) {
  return std::make_shared<SequenceMatch>(pattern);
}

namespace {

// Files a worker takes at a time: small enough that the outcomes come out steadily in walk
// order, large enough that taking them costs nothing.
constexpr std::size_t ChunkFiles = 32;

std::int64_t NowNs() {
  struct timespec t;
  ::clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A folder of the walk (or a run of files of one folder, for a list).
struct Node {
  std::string Path;                  // with its trailing "/"
  std::vector<std::uint32_t> Order;  // sibling places from the root: the walk's order
  bool Whole = true;                 // Names are the folder's whole listing, not part of a list
  FileError OpenError;               // the folder could not be listed (a problem at its place)
  std::vector<std::string> Names;    // its record files, in walk order
  std::vector<WalkProblem> Problems; // delivered before its files
  std::vector<std::unique_ptr<Node>> Children;
  std::atomic<bool> Listed{false};

  std::vector<FileOutcome> Outcomes;                 // per file: its first game's outcome
  std::vector<std::vector<FileOutcome>> LaterGames;  // per file: those of its other games
  std::unique_ptr<std::atomic<bool>[]> Ready;
  std::atomic<std::size_t> ChunksLeft{0};
  // The per-file state above is made when the folder is prepared (a few folders at a time), so
  // that a long walk listed ahead holds only the names; Done: its last chunk and its part are
  // written, and the consumer may let it go.
  std::atomic<bool> Prepared{false};
  std::atomic<bool> Done{false};

  // The folder's reads, prepared before its first chunk and done with after its last.
  FolderHandle Folder;
  FileError FolderError;
  bool CacheHere = false;
  OpeningCachePart Part;
  std::vector<int> OldEntry;           // per file: its entry in Part, when that still holds
  std::vector<std::string> NewEntry;   // per file: the entry of its new read, when kept

  // With an index: the folder walked from memory (Indexed), or from disk and kept (ToIndex).
  IndexedFolder* Indexed = nullptr;
  std::atomic<bool> IndexDamaged{false};  // an entry in memory was not sound
  bool ToIndex = false;
  std::atomic<bool> Watched{true};  // a watch can tell every change of its files
  bool WatchTried = false;
  FileError FolderProblem;          // why its identity was not taken before its listing
  FileIdentity FolderIdentity;      // before its listing
  std::vector<std::string> SubfolderNames;
  std::vector<FileIdentity> Identities;  // per file
};

struct Chunk {
  Node* Folder;
  std::size_t Begin;
  std::size_t End;
};

// Earlier in walk order first: a folder's files before its subfolders.
struct LaterInWalk {
  bool operator()(const Chunk& a, const Chunk& b) const {
    if (a.Folder != b.Folder) return b.Folder->Order < a.Folder->Order;
    return b.Begin < a.Begin;
  }
  bool operator()(const Node* a, const Node* b) const { return b->Order < a->Order; }
};

// What one thread reuses from file to file: one opening, whatever the number of files and games.
struct Worker {
  explicit Worker(ReadBudget* budget) : Buffer(budget) {}
  ReadBuffer Buffer;
  RecordOpening Opening;
  RecordOpening Details;  // a cached hit's game, read again for its details
  OpeningEntryWriter Entry;
  int Hint = -1;  // the cache entry of the file before, in the chunk in hand
};

// A read buffer of at most this many bytes is kept from file to file; what larger files take
// together is bounded.
constexpr std::size_t SearchReadBudgetBytes = 32u << 20;

}  // namespace

struct SearchPipeline::State {
  std::shared_ptr<const RecordTest> Tester;
  PipelineOptions Options;
  PreparedFilter Filter;
  bool Information = false;  // the games' information is read from the cache
  bool Positions = false;    // and the captures and the points each colour held
  int Keep = MaxMoves;       // moves decoded from the cache
  int ReadKeep = MaxMoves;   // moves read without the cache
  bool Subfolders = true;
  ReadBudget Budget{SearchReadBudgetBytes};

  std::unique_ptr<Node> Root;
  std::vector<std::unique_ptr<Node>> Runs;  // the nodes of a list

  std::mutex Mutex;
  std::condition_variable WorkAvailable;
  std::condition_variable Progress;
  std::deque<Node*> ToList;
  // Folders to prepare (open, cache part read) in walk order: a few ahead of the chunks in
  // hand, so that no chunk waits for its folder and only a few parts are held at a time.
  std::priority_queue<Node*, std::vector<Node*>, LaterInWalk> ToPrepare;
  std::size_t PreparedAhead = 0;  // prepared folders not finished yet
  std::size_t PrepareLimit = 4;
  std::size_t PreparesRunning = 0;  // taken, chunks not queued yet
  std::priority_queue<Chunk, std::vector<Chunk>, LaterInWalk> ToTest;
  std::atomic<std::size_t> ListingsLeft{0};  // nodes not listed yet; changed under Mutex
  bool Stopping = false;
  std::vector<std::thread> Threads;

  // The consumer's place in the walk.
  struct Place {
    Node* Folder;
    std::size_t Problem = 0;
    std::size_t File = 0;
    std::size_t Game = 0;  // of the file: 0 its first
    std::size_t Child = 0;
  };
  std::vector<Place> Cursor;

  std::atomic<std::size_t> Found{0};
  std::atomic<std::size_t> Read{0};
  std::atomic<std::size_t> FromCache{0};
  std::atomic<std::size_t> Checked{0};
  std::atomic<std::size_t> PartsLoaded{0};
  bool CacheOn = false;
  std::atomic<bool> CacheWritable{true};
  std::once_flag TemporariesSwept;
  mutable std::mutex ProblemMutex;
  FileError CacheProblem;

  // The storage of parts done with, for the next parts: no fresh pages for every part.
  std::mutex SpareMutex;
  std::vector<std::string> Spare;
  std::string SpareStorage() {
    const std::lock_guard lock(SpareMutex);
    if (Spare.empty()) return {};
    std::string s = std::move(Spare.back());
    Spare.pop_back();
    return s;
  }
  void KeepStorage(std::string s) {
    const std::lock_guard lock(SpareMutex);
    if (s.capacity() > 0 && Spare.size() < 2 * PrepareLimit) Spare.push_back(std::move(s));
  }

  void NoteCacheProblem(const FileError& e) {
    const std::lock_guard lock(ProblemMutex);
    if (!CacheProblem) CacheProblem = e;
  }

  // Lists one folder and queues its files and subfolders (with the lock not held).
  void List(Node& node) {
    if (TakeFromIndex(node)) return Queue(node, true);
    FolderListing listing;
    node.OpenError = ListOneFolder(node.Path, Subfolders, listing);
    if (node.OpenError) node.Problems.push_back({node.Path, node.OpenError});
    for (WalkProblem& p : listing.Problems) node.Problems.push_back(std::move(p));
    node.Names = std::move(listing.Files);
    AddChildren(node, listing.Subfolders);
    Queue(node, true);
  }

  void AddChildren(Node& node, const std::vector<std::string>& subfolders) {
    for (std::size_t i = 0; i < subfolders.size(); ++i) {
      auto child = std::make_unique<Node>();
      child->Path = node.Path + subfolders[i] + "/";
      child->Order = node.Order;
      child->Order.push_back(static_cast<std::uint32_t>(i + 1));
      node.Children.push_back(std::move(child));
    }
    if (node.ToIndex) node.SubfolderNames = subfolders;
  }

  // The walk of a folder the index holds unchanged: its listing from memory. Otherwise the
  // folder is watched before it is listed from disk, and kept in the index afterwards.
  bool TakeFromIndex(Node& node) {
    if (Options.Index == nullptr) return false;
    OpeningIndex& index = *Options.Index;
    IndexedFolder* folder = index.Find(node.Path);
    if (folder == nullptr || folder->Changed) {
      node.ToIndex = true;
      node.FolderProblem = IdentifyFolder(node.Path, node.FolderIdentity);
      return false;
    }
    node.Indexed = folder;
    node.Names.reserve(folder->Files.size());
    for (const IndexedFile& file : folder->Files) node.Names.push_back(file.Name);
    AddChildren(node, folder->Subfolders);
    return true;
  }

  // The folder's listing and entries replace what the index held of it; it counts as unchanged
  // when everything in it was kept. Subfolders gone from it go from the index too.
  void KeepInIndex(Node& node) {
    OpeningIndex& index = *Options.Index;
    IndexedFolder& folder = index.Enter(node.Path);
    for (const std::string& old : folder.Subfolders)
      if (std::find(node.SubfolderNames.begin(), node.SubfolderNames.end(), old) ==
          node.SubfolderNames.end())
        index.Forget(node.Path + old + "/");
    folder.Subfolders = std::move(node.SubfolderNames);
    const std::size_t n = node.Names.size();
    bool whole = node.Watched && !node.OpenError && node.Problems.empty() && !node.FolderError;
    for (std::size_t i = 0; whole && i < n; ++i)
      whole = node.OldEntry[i] >= 0 || !node.NewEntry[i].empty();  // else not read, or fresh
    whole = whole && WatchedUnchanged(node);
    folder.Files.clear();
    folder.Entries.clear();
    if (!whole) {
      std::vector<IndexedFile>().swap(folder.Files);
      std::string().swap(folder.Entries);
      folder.Changed = true;
      return;
    }
    // The entries still held by the part stay where they are: its bytes are taken whole.
    std::vector<std::string_view> old(n);
    for (std::size_t i = 0; i < n; ++i)
      if (node.OldEntry[i] >= 0) old[i] = node.Part.Entry(node.OldEntry[i]);
    if (node.CacheHere) folder.Entries = node.Part.TakeStorage();
    const char* const base = folder.Entries.data();
    const std::size_t held = folder.Entries.size();
    folder.Files.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      IndexedFile file{node.Names[i], node.Identities[i]};
      std::string_view entry = node.OldEntry[i] >= 0 ? old[i] : node.NewEntry[i];
      const std::less_equal<const char*> within;
      if (within(base, entry.data()) && within(entry.data() + entry.size(), base + held)) {
        file.At = static_cast<std::size_t>(entry.data() - base);
      } else {
        file.At = folder.Entries.size();
        folder.Entries += entry;
      }
      file.Bytes = entry.size();
      folder.Files.push_back(std::move(file));
    }
    folder.Changed = false;
  }

  // Watches the folder (unless its files were prepared under the watch already), then asks its
  // identity again: the same, its listing still holds, and the watch tells what changes from
  // then on; its files were asked for their identities under the watch. A folder changed
  // shortly before the run may change again within its clock's tick unseen: it is not kept.
  bool WatchedUnchanged(Node& node) {
    if (node.FolderProblem || !MayKeepOpening(node.FolderIdentity, Options.RunStartNs))
      return false;
    if (!node.WatchTried && !Watch(node)) return false;
    FileIdentity now;
    return !IdentifyFolder(node.Path, now) && now == node.FolderIdentity;
  }

  // Watches a folder that is to be kept in the index; false when it cannot be.
  bool Watch(Node& node) {
    node.WatchTried = true;
    const OpeningIndex& index = *Options.Index;
    return !index.WatchFolder || index.WatchFolder(node.Path);
  }

  // The node's files become chunks and its children listings; then it counts as listed.
  void Queue(Node& node, bool listed) {
    const std::size_t n = node.Names.size();
    node.ChunksLeft = (n + ChunkFiles - 1) / ChunkFiles;
    if (n == 0 && node.ToIndex) KeepInIndex(node);
    if (n == 0) node.Done = true;
    Found += n;
    {
      const std::lock_guard lock(Mutex);
      if (n > 0) ToPrepare.push(&node);
      for (auto& child : node.Children) {
        ToList.push_back(child.get());
        ++ListingsLeft;
      }
      if (listed) --ListingsLeft;
      node.Listed = true;
    }
    WorkAvailable.notify_all();
    Progress.notify_all();
  }

  enum class Task { List, Prepare, Test };

  // Takes the next task: a listing before anything, a folder to prepare while few are, then
  // the earliest chunk. False when there is none left.
  bool Take(Task& task, Node*& folder, Chunk& chunk, bool wait) {
    std::unique_lock lock(Mutex);
    for (;;) {
      if (Stopping) return false;
      if (!ToList.empty()) {
        task = Task::List;
        folder = ToList.front();
        ToList.pop_front();
        return true;
      }
      // Beyond the few ahead only when nothing else is left, or when the folder comes before
      // every chunk queued (the run waits for it).
      if (!ToPrepare.empty() && (PreparedAhead < PrepareLimit || ToTest.empty() ||
                                 ToPrepare.top()->Order < ToTest.top().Folder->Order)) {
        task = Task::Prepare;
        folder = ToPrepare.top();
        ToPrepare.pop();
        ++PreparedAhead;
        ++PreparesRunning;
        return true;
      }
      if (!ToTest.empty()) {
        task = Task::Test;
        chunk = ToTest.top();
        ToTest.pop();
        return true;
      }
      if ((ListingsLeft == 0 && ToPrepare.empty() && PreparesRunning == 0) || !wait) return false;
      WorkAvailable.wait(lock);
    }
  }

  // Runs one task on this thread; false when there was none.
  bool RunOne(Worker& worker, bool wait) {
    Task task = Task::Test;
    Node* folder = nullptr;
    Chunk chunk{};
    if (!Take(task, folder, chunk, wait)) return false;
    switch (task) {
      case Task::List:
        List(*folder);
        break;
      case Task::Prepare:
        Prepare(*folder);
        break;
      case Task::Test:
        Test(chunk, worker);
        break;
    }
    return true;
  }

  void Work() {
    Worker worker(&Budget);
    while (RunOne(worker, true)) {
    }
    WorkAvailable.notify_all();  // the others may be waiting for tasks that will never come
  }

  // Opens the folder and reads its part of the cache; then its files become chunks.
  void Prepare(Node& node) {
    // A folder walked from memory is not opened, and its part is not read.
    if (node.Indexed == nullptr) node.FolderError = node.Folder.Open(node.Path);
    const std::size_t n = node.Names.size();
    if (node.Indexed == nullptr && !node.FolderError && CacheOn &&
        KeepsChangeTimes(node.Folder.Fd())) {
      node.CacheHere = true;
      node.Part.Load(Options.CacheFolder, node.Path, SpareStorage());
      ++PartsLoaded;
      node.OldEntry.assign(n, -1);
      node.NewEntry.resize(n);
    }
    if (node.ToIndex && !node.FolderError) {
      node.OldEntry.assign(n, -1);
      node.NewEntry.resize(n);
      node.Identities.resize(n);
      // Watched before its files are asked for their identities: a change after those is told.
      if (!Watch(node)) node.Watched = false;
    }
    node.Outcomes.resize(n);
    node.LaterGames.resize(n);
    node.Ready = std::make_unique<std::atomic<bool>[]>(n);
    {
      const std::lock_guard lock(Mutex);
      node.Prepared.store(true, std::memory_order_release);
      for (std::size_t b = 0; b < n; b += ChunkFiles) ToTest.push({&node, b, std::min(n, b + ChunkFiles)});
      --PreparesRunning;
    }
    WorkAvailable.notify_all();
  }

  void Test(const Chunk& chunk, Worker& worker) {
    Node& node = *chunk.Folder;
    worker.Hint = -1;
    std::size_t i = chunk.Begin;
    for (; i < chunk.End; ++i) {
      if (Stopping) return;  // the chunk stays unfinished, and so its folder
      TestFile(node, i, worker);
      node.Ready[i].store(true, std::memory_order_release);
    }
    // Through the lock, so that a consumer about to wait sees the files or the notice.
    { const std::lock_guard lock(Mutex); }
    Progress.notify_all();
    if (node.ChunksLeft.fetch_sub(1) == 1) Finish(node);
  }

  // The outcome of one game: the first in Outcomes, the others after it.
  static FileOutcome& GameOutcome(Node& node, std::size_t i, int game) {
    if (game <= 1) return node.Outcomes[i];
    std::vector<FileOutcome>& later = node.LaterGames[i];
    later.resize(static_cast<std::size_t>(game - 1));
    return later.back();
  }

  // The test of one game: the filter first, then the run's test. For a hit of a cached game,
  // key is the entry's and again reads the game anew for its details (it is decoded only as
  // far as the test looks); a game read from its file has it all.
  template <typename Again = std::nullptr_t>
  FileOutcome TestGame(const RecordOpening& opening, const GameKey* key = nullptr,
                       Again again = nullptr) const {
    if (!Filter.Passes(opening.Info)) {
      FileOutcome none;
      none.Game = opening.Game;
      none.HasHandicap = opening.HasHandicap();
      none.Result = opening.Result;
      return none;
    }
    FileOutcome outcome = Tester->Test(opening);
    if (outcome.State != FileOutcome::Result::Hit) return outcome;
    if (Options.Keys || Options.Details)
      outcome.Key = key != nullptr ? *key : KeyOfOpening(opening);
    if (Options.Details) {
      const RecordOpening* whole = &opening;
      if constexpr (!std::is_same_v<Again, std::nullptr_t>) whole = again();
      if (whole != nullptr)
        outcome.Details = std::make_shared<const GameDetails>(
            GameDetails{whole->Info, SignatureOfOpening(*whole)});
    }
    return outcome;
  }

  // The openings of a file's entry tested; false, with no outcome kept, when the entry is not
  // sound.
  bool TestEntry(Node& node, std::size_t i, std::string_view entry, Worker& worker) {
    OpeningEntryReader games;
    if (!games.Start(entry)) return false;
    for (int g = 1; g <= games.File().Games; ++g) {
      if (!games.Next(worker.Opening, Keep, Information, Positions)) {
        node.Outcomes[i] = {};
        node.LaterGames[i].clear();
        return false;
      }
      FileOutcome& outcome = GameOutcome(node, i, g);
      outcome = TestGame(worker.Opening, &games.Key(), [&]() -> const RecordOpening* {
        if (Keep >= DuplicateMoves && Information) return &worker.Opening;
        return games.Again(worker.Details, DuplicateMoves) ? &worker.Details : nullptr;
      });
      outcome.Game = g;
      outcome.EndedNormally = EndedNormally(worker.Opening, games.File());
    }
    return true;
  }

  void TestFile(Node& node, std::size_t i, Worker& worker) {
    FileOutcome& outcome = node.Outcomes[i];
    if (node.Indexed != nullptr) {
      if (TestEntry(node, i, node.Indexed->Entry(node.Indexed->Files[i]), worker)) {
        ++FromCache;
      } else {
        outcome.State = FileOutcome::Result::CannotOpen;
        outcome.Error = {0, "its opening kept in memory is damaged"};
        node.IndexDamaged = true;
      }
      return;
    }
    if (node.FolderError) {
      outcome.State = FileOutcome::Result::CannotOpen;
      outcome.Error = node.FolderError;
      return;
    }
    const char* name = node.Names[i].c_str();
    const int fd = node.Folder.Fd();
    FileIdentity identity;
    std::size_t knownSize = SIZE_MAX;
    const bool identify = node.CacheHere || node.ToIndex;
    if (identify) {
      ++Checked;
      bool elsewhere = false;
      if (FileError e = IdentifyEntryAt(fd, name, identity, elsewhere)) {
        outcome.State = FileOutcome::Result::CannotOpen;
        outcome.Error = std::move(e);
        return;
      }
      if (node.ToIndex) node.Identities[i] = identity;
      if (elsewhere) node.Watched = false;  // its changes are not told: checked every run
      knownSize = static_cast<std::size_t>(identity.Size);
    }
    if (node.CacheHere) {
      const int k = node.Part.Find(node.Names[i], worker.Hint);
      worker.Hint = k;
      if (k >= 0 && node.Part.Identity(k) == identity &&
          TestEntry(node, i, node.Part.Entry(k), worker)) {
        node.OldEntry[i] = k;
        ++FromCache;
        return;
      }
    }
    std::string_view bytes;
    if (FileError e = worker.Buffer.ReadFileAt(fd, name, bytes, MaxRecordFileBytes, knownSize)) {
      outcome.State = FileOutcome::Result::CannotOpen;
      outcome.Error = std::move(e);
      return;
    }
    ++Read;
    const bool keep = identify && MayKeepOpening(identity, Options.RunStartNs);
    if (keep) worker.Entry.Start(node.Names[i], identity);
    // The cache keeps the whole move list, whatever this run needs. Each game is tested as it
    // is read; whether it ended normally is known at the end of the file.
    const OpeningFile file = ForEachRecordOpening(
        bytes, FormFromExtension(node.Names[i]), identify ? MaxMoves : ReadKeep, worker.Opening,
        [&](const RecordOpening& opening) {
          // The entry keeps the game's captures: found once (opening is worker.Opening, the
          // read's scratch), they spare the position search its replay.
          if (keep) KeepCaptures(worker.Opening);
          FileOutcome& game = GameOutcome(node, i, opening.Game);
          game = TestGame(opening);
          game.Game = opening.Game;
          game.EndedNormally = !opening.Failed;
          if (keep) worker.Entry.Add(opening);
        });
    worker.Buffer.Release();
    if (file.StreamRanOut) {
      node.Outcomes[i].EndedNormally = false;
      for (FileOutcome& game : node.LaterGames[i]) game.EndedNormally = false;
    }
    if (keep) node.NewEntry[i] = worker.Entry.Finish(file);
  }

  // The folder's last chunk is done: its part gets the entries that hold (those of files gone
  // are dropped when the listing was whole).
  void Finish(Node& node) {
    if (node.CacheHere && CacheWritable) {
      std::vector<std::string_view> entries;
      bool changed = false;
      if (node.Whole) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < node.Names.size(); ++i) {
          if (node.OldEntry[i] >= 0) {
            entries.push_back(node.Part.Entry(node.OldEntry[i]));
            ++kept;
          } else if (!node.NewEntry[i].empty()) {
            entries.push_back(node.NewEntry[i]);
            changed = true;
          }
        }
        changed = changed || kept != node.Part.size();
      } else {
        std::vector<bool> replaced(node.Part.size());
        for (std::size_t i = 0; i < node.Names.size(); ++i) {
          if (node.NewEntry[i].empty()) continue;
          entries.push_back(node.NewEntry[i]);
          changed = true;
          if (const int k = node.Part.Find(node.Names[i]); k >= 0) replaced[static_cast<std::size_t>(k)] = true;
        }
        for (std::size_t k = 0; k < replaced.size(); ++k)
          if (!replaced[k]) entries.push_back(node.Part.Entry(static_cast<int>(k)));
      }
      if (changed) Write(node, std::move(entries));
    }
    if (node.ToIndex) KeepInIndex(node);
    if (node.Indexed != nullptr && node.IndexDamaged) node.Indexed->Changed = true;
    KeepStorage(node.Part.TakeStorage());
    std::vector<int>().swap(node.OldEntry);
    std::vector<std::string>().swap(node.NewEntry);
    node.Folder.Close();
    {
      const std::lock_guard lock(Mutex);
      --PreparedAhead;
      node.Done = true;
    }
    WorkAvailable.notify_all();
  }

  void Write(Node& node, std::vector<std::string_view> entries) {
    std::call_once(TemporariesSwept, [&] {
      RemoveStaleTemporaries(Options.CacheFolder + "/" + std::string(OpeningCacheSubfolder), 3600);
    });
    if (FileError e = WriteOpeningCachePart(Options.CacheFolder, node.Path, std::move(entries))) {
      CacheWritable = false;  // one warning, and no more attempts
      NoteCacheProblem(e);
    }
  }

  void StartThreads() {
    for (unsigned j = 0; Options.Jobs > 1 && j < Options.Jobs; ++j) {
      try {
        Threads.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // the system gives no more threads: go on with those there are
      }
    }
  }

  // Waits until pred holds; with no threads of its own (or none started) this thread works.
  template <typename Pred>
  bool WaitFor(Worker* here, Pred pred) {
    for (;;) {
      if (pred()) return true;
      if (Threads.empty()) {
        if (here == nullptr || !RunOne(*here, false)) return pred();
        continue;
      }
      std::unique_lock lock(Mutex);
      if (Stopping) return false;
      Progress.wait(lock, [&] { return Stopping || pred(); });
      if (Stopping) return false;
    }
  }

  std::unique_ptr<Worker> Here;  // the consumer's own worker, when there are no threads
};

SearchPipeline::SearchPipeline(const SearchPattern& pattern, PipelineOptions options)
    : SearchPipeline(SequenceTest(pattern), std::move(options)) {}

SearchPipeline::SearchPipeline(std::shared_ptr<const RecordTest> test, PipelineOptions options)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.Tester = std::move(test);
  s.Options = std::move(options);
  if (s.Options.RunStartNs == 0) s.Options.RunStartNs = NowNs();
  s.PrepareLimit = std::max<std::size_t>(4, 2 * static_cast<std::size_t>(s.Options.Jobs));
  s.Keep = std::clamp(s.Tester->MovesNeeded(), 1, MaxMoves);
  // A signature needs the first moves, whatever the test looks at: a file read for the run
  // keeps them, a cached game is decoded again for them when it hits.
  s.ReadKeep = s.Options.Keys || s.Options.Details ? std::max(s.Keep, DuplicateMoves) : s.Keep;
  s.Filter = PreparedFilter(s.Options.Filter);
  s.Positions = s.Tester->NeedsPositions();
  // Names for the keys of games read from their files come from their information, which such
  // a read always gives; from the cache the keys are kept.
  s.Information = s.Filter.Active() || s.Options.Details;
  if (!s.Options.CacheFolder.empty()) {
    if (FileError e = PrepareOpeningCache(s.Options.CacheFolder)) {
      s.NoteCacheProblem(e);
    } else {
      s.CacheOn = true;
    }
  }
  s.Here = std::make_unique<Worker>(&s.Budget);
}

SearchPipeline::~SearchPipeline() { Stop(); }

FileError SearchPipeline::StartWalk(const std::string& root, bool subfolders) {
  State& s = *state_;
  s.Subfolders = subfolders;
  s.Root = std::make_unique<Node>();
  s.Root->Path = GetDirectoryName(root);
  Node& root_ = *s.Root;
  if (!s.TakeFromIndex(root_)) {
    FolderListing probe;
    // The root is listed here: a root that cannot be listed ends the run before it starts.
    s.Root->OpenError = ListOneFolder(s.Root->Path, subfolders, probe);
    if (s.Root->OpenError) return s.Root->OpenError;
    root_.Problems = std::move(probe.Problems);
    root_.Names = std::move(probe.Files);
    s.AddChildren(root_, probe.Subfolders);
  }
  // The threads start before there is work for them: started while others work, they wait for
  // the memory map that the others' page faults hold. The root counts as a listing until then.
  s.ListingsLeft = 1;
  s.StartThreads();
  s.Queue(root_, true);
  s.Cursor.push_back({&root_});
  return {};
}

void SearchPipeline::StartList(const FileList& files, std::size_t from) {
  State& s = *state_;
  s.Root = std::make_unique<Node>();
  s.Root->Listed = true;
  std::vector<Node*> runs;
  for (std::size_t i = from; i < files.size(); ++i) {
    const std::string_view path = files[i];
    const std::size_t slash = path.rfind('/') + 1;
    const std::string_view folder = path.substr(0, slash);
    if (runs.empty() || runs.back()->Path != folder) {
      auto run = std::make_unique<Node>();
      run->Path = folder;
      run->Whole = false;
      run->Order.push_back(static_cast<std::uint32_t>(s.Root->Children.size() + 1));
      runs.push_back(run.get());
      s.Root->Children.push_back(std::move(run));
    }
    runs.back()->Names.emplace_back(path.substr(slash));
  }
  s.ListingsLeft = 1;
  s.StartThreads();
  for (Node* run : runs) s.Queue(*run, false);
  {
    const std::lock_guard lock(s.Mutex);
    --s.ListingsLeft;  // the list is queued: nothing more will come
  }
  s.WorkAvailable.notify_all();
  s.Cursor.push_back({s.Root.get()});
}

bool SearchPipeline::Next(Delivery& step) {
  State& s = *state_;
  while (!s.Cursor.empty()) {
    State::Place& at = s.Cursor.back();
    Node& node = *at.Folder;
    if (!s.WaitFor(s.Here.get(), [&] { return node.Listed.load(); })) return false;
    if (at.Problem < node.Problems.size()) {
      step.IsProblem = true;
      step.Problem = node.Problems[at.Problem++];
      return true;
    }
    if (at.File < node.Names.size()) {
      const std::size_t i = at.File;
      if (!s.WaitFor(s.Here.get(), [&] {
            return node.Prepared.load(std::memory_order_acquire) &&
                   node.Ready[i].load(std::memory_order_acquire);
          }))
        return false;
      step.IsProblem = false;
      step.Folder = node.Path;
      step.Name = node.Names[i];
      std::vector<FileOutcome>& later = node.LaterGames[i];
      step.Games = 1 + static_cast<int>(later.size());
      if (at.Game == 0) {
        step.Outcome = std::move(node.Outcomes[i]);
      } else {
        step.Outcome = std::move(later[at.Game - 1]);
      }
      if (++at.Game >= static_cast<std::size_t>(step.Games)) {
        std::vector<FileOutcome>().swap(later);
        at.Game = 0;
        ++at.File;
      }
      return true;
    }
    if (at.Child < node.Children.size()) {
      Node* child = node.Children[at.Child++].get();
      s.Cursor.push_back({child});
      continue;
    }
    std::vector<FileOutcome>().swap(node.Outcomes);
    std::vector<std::vector<FileOutcome>>().swap(node.LaterGames);
    // The folder's subfolders are delivered: those whose work is over go, with their own
    // subfolders (a worker may still be writing the part of one, which then stays, and so its
    // folder above).
    for (std::unique_ptr<Node>& child : node.Children) {
      if (!child || !child->Done.load()) continue;
      const bool below = std::any_of(child->Children.begin(), child->Children.end(),
                                     [](const std::unique_ptr<Node>& c) { return c != nullptr; });
      if (!below) child.reset();
    }
    s.Cursor.pop_back();
  }
  return false;
}

void SearchPipeline::WaitForWalk(WalkResult& out) {
  State& s = *state_;
  s.WaitFor(s.Here.get(), [&] { return WalkDone(); });
  out.Files.clear();
  out.Problems.clear();
  std::vector<Node*> stack{s.Root.get()};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    for (const WalkProblem& p : node->Problems) out.Problems.push_back(p);
    for (const std::string& name : node->Names) out.Files.push_back(node->Path + name);
    for (auto c = node->Children.rbegin(); c != node->Children.rend(); ++c)
      if (*c) stack.push_back(c->get());
  }
}

std::size_t SearchPipeline::FilesFound() const { return state_->Found.load(); }

bool SearchPipeline::WalkDone() const { return state_->ListingsLeft.load() == 0; }

void SearchPipeline::Stop() {
  State& s = *state_;
  {
    const std::lock_guard lock(s.Mutex);
    s.Stopping = true;
  }
  s.WorkAvailable.notify_all();
  s.Progress.notify_all();
  for (std::thread& t : s.Threads) t.join();
  s.Threads.clear();
}

FileError SearchPipeline::CacheProblem() const {
  const std::lock_guard lock(state_->ProblemMutex);
  return state_->CacheProblem;
}

std::size_t SearchPipeline::FilesRead() const { return state_->Read.load(); }
std::size_t SearchPipeline::FilesFromCache() const { return state_->FromCache.load(); }
std::size_t SearchPipeline::FilesChecked() const { return state_->Checked.load(); }
std::size_t SearchPipeline::PartsLoaded() const { return state_->PartsLoaded.load(); }

}  // namespace velmora
