/*
 * Turns the command line into one run of the game and an exit code. main parses the arguments,
 * resolves the settings from them and registers the desktop extensions before either host is
 * built. It then hands over to the desktop host, or to the headless one with a list of script
 * steps. Errors reported as text and standard exceptions end in fail, whose code 2 becomes the
 * exit code.
 */
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Application.h"
#include "DesktopExtensions.h"
#include "platform/device/Log.h"
#include "platform/host/CommandLine.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/HostScript.h"

namespace {

// The command line's own errors: a line with no area, printed as "verdalis: message".
int fail(const std::string& msg) {
  rt::logError("", msg);
  return 2;
}

int runHeadless(const rt::RunOptions& o, const rt::Settings& settings,
                const std::vector<rt::ScriptStep>& steps) {
  rt::HostOptions ho;
  ho.settings = settings;
  ho.seed = o.seed;
  std::string err;
  rt::HeadlessHost host(verdalis::applicationFactory(settings), ho);
  // Checked before the script, since the steps need a built application to act on.
  if (!host.built()) return fail(host.buildError());
  if (!rt::runScript(host, steps, std::cout, &err)) return fail(err);
  // The picture and the tree come after the script, so they show the state its last step left.
  if (!o.shotPath.empty() && !host.shot(o.shotPath, &err)) return fail(err);
  if (o.tree) std::cout << host.tree();
  // An exit code counts only if the run asked to exit; a script that simply ends gives 0.
  return host.exitRequested() ? host.exitCode() : 0;
}

int runDesktop(const rt::RunOptions& o, const rt::Settings& settings) {
  rt::DesktopHost::Options dop;
  dop.host.settings = settings;
  dop.host.seed = o.seed;
  if (o.frames) dop.maxFrames = *o.frames;
  for (const auto& t : o.taps) dop.taps.push_back(t);
  dop.shotPath = o.shotPath;
  dop.printTree = o.tree;
  rt::DesktopHost host(verdalis::applicationFactory(settings), dop);
  std::string err;
  int rc = host.run(&err);
  // The text decides, not rc: a message in err gives exit code 2 even when run returned 0.
  if (!err.empty()) return fail(err);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string err;
    auto o = rt::parseCommandLine(args, &err);
    if (!o) return fail(err);
    if (o->help) {
      std::fputs(rt::usageText().c_str(), stdout);
      return 0;
    }
    auto settings = rt::resolveSettings(*o, &err);
    if (!settings) return fail(err);
    verdalis::registerDesktopExtensions();
    if (!o->headless) return runDesktop(*o, *settings);
    // A script file replaces the steps built from the command line; the two are not merged.
    std::vector<rt::ScriptStep> steps;
    if (!o->scriptPath.empty()) {
      auto loaded = rt::loadScript(o->scriptPath, &err);
      if (!loaded) return fail(err);
      steps = std::move(*loaded);
    } else {
      steps = rt::commandLineSteps(*o);
    }
    return runHeadless(*o, *settings, steps);
  } catch (const std::exception& e) {
    return fail(std::string("stopped: ") + e.what());
  }
}
