#include <cstdio>

int main() {
  std::puts("verdalis");
  return 0;
}
