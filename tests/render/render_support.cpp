/*
 * Gives the rendering tests one Qt application per process and a corpus game loaded with its tree,
 * then replayed to the move asked for.
 */
#include "tests/render/render_support.h"

#include <QGuiApplication>
#include <filesystem>

#include "core/replay.h"
#include "records/record_load.h"

namespace velmora::testing {

void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  // QGuiApplication refers to argc and argv for as long as it lives, so they are static like the
  // application itself.
  static int argc = 1;
  static char name[] = "render_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication application(argc, argv);
}

std::unique_ptr<ReadGame> ReadGameAt(const std::string& path, int move) {
  auto game = std::make_unique<ReadGame>();
  ReaderContext context{&game->views, nullptr, false, nullptr};
  const LoadResult result =
      LoadRecord(path, game->record, game->position, ReadMode::Board, context);
  // A record that loads but leaves no tree in its views also counts as unreadable.
  if (result.State != LoadResult::Status::Read || !game->views.Tree) return nullptr;
  std::optional<GameTree> tree = ReadGameTree(game->views.Tree->Tree, game->views.Tree->Game);
  if (!tree) return nullptr;
  game->tree = std::move(*tree);
  ReplayTo(game->record, game->position, move);
  return game;
}

std::string CorpusFile(const std::string& name) {
  const std::string path = std::string(VELMORA_CORPUS) + "/" + name;
  return std::filesystem::exists(path) ? path : std::string();
}

}  // namespace velmora::testing
