// Holdout: defend the house.
#include <cstdio>

int main(int argc, char** argv) {
  std::puts("holdout: the shell is still being built");
  return 0;
}
