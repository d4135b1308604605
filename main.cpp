// kav3: the console questionnaire. Everything but the real platform lives in
// the core library; see interview/interview.h.
#include <iostream>
#include <string>
#include <vector>

#include "interview/interview.h"
#include "platform/real_platform.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto platform = kav3::makeRealPlatform();
  return kav3::run(args, *platform, std::cin, std::cout);
}
