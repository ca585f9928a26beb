// A temporary folder tree for walk and run tests, removed with everything in it at the end.
#pragma once

#include <string>

namespace velmora::testing {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // Creates the file (and its folders) with the given bytes.
  void File(const std::string& relative, const std::string& bytes = "(;)\n") const;
  void Folder(const std::string& relative) const;
  void Link(const std::string& relative, const std::string& target) const;
  void Fifo(const std::string& relative) const;

 private:
  std::string root_;
};

// True when this process is refused reading a file of mode 000 (false when running as root).
bool PermissionsAreEnforced();

}  // namespace velmora::testing
