// velmora-cli analyze: annotated copies of records, an engine's judgement on every node of
// each game's main line (SBKV and VMSC, see records/analysis_values.h).
#pragma once

namespace velmora::cli {

// argv[0] is "analyze".
int RunAnalyzeCommand(int argc, char** argv);

}  // namespace velmora::cli
