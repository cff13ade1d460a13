#pragma once
// Runs a shell command (the game binary, a packaging tool) and keeps its exit status and all it
// printed, stderr included.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace apptest {

struct Outcome {
  int status = -1;  // the exit status, -1 when it did not exit normally or never ran
  std::string output;
};

inline Outcome run_command(const std::string& cmd) {
  Outcome r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace apptest
