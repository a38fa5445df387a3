// partygame: the menu in a window, or a scene played headless.
#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "app/WindowRun.h"
#include "ladder_server/LadderServer.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Tested before parseOptions and on the first argument alone, so the server command gets the
  // whole argument list unparsed; anywhere else the flag goes to the parser.
  if (!args.empty() && args[0] == "--ladder-server") return game::runLadderServerCommand(args, std::cout, std::cerr);
  std::string error;
  auto options = game::parseOptions(args, error);
  // Bad options print the usage on stderr and return 2.
  if (!options) {
    std::cerr << "partygame: " << error << "\n" << game::usage();
    return 2;
  }
  if (options->help) {
    std::cout << game::usage();
    return 0;
  }
  if (options->headless) return game::runHeadless(*options, std::cout, std::cerr);
  return game::runWindow(*options, std::cerr);
}
