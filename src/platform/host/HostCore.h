#pragma once

// Private to rt_host: what both hosts do to a stage, in one place.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceInfo.h"
#include "platform/display/Point.h"
#include "platform/host/HeadlessHost.h"

namespace rt {
struct RenderedFrame;
}

namespace rt::host_detail {

// Installs settings, device facts and the data directory for a run, seeds the
// random numbers, clears lifecycle requests and makes the stage.
std::shared_ptr<Stage> startRun(const HostOptions& opts, bool headless);
StageSize visibleSize(const Stage& stage);
// Builds the application; an exception becomes the returned message.
std::string buildApplication(const ApplicationFactory& build, Stage& stage);

double frameRate(const Stage& stage);
// One frame: between-frame work, then the stage's tick.
void runFrame(Stage& stage, uint64_t frameNumber);

void pointerDown(Stage& s, double x, double y);
void pointerMove(Stage& s, double x, double y);
void pointerUp(Stage& s, double x, double y);
void pointerLeave(Stage& s);
void touch(Stage& s, int id, TouchPhase phase, double x, double y);
void dispatchActivate(Stage& s);
void dispatchDeactivate(Stage& s);
void dispatchExiting(Stage& s);

std::shared_ptr<DisplayObject> find(Stage& s, const std::string& path);
// One line per object in displayTreeText's layout (numbers to one decimal), with the stage bounds
// of what it draws after its local position ("@ x,y wxh", or "@ -" when it draws nothing; hidden
// descendants are left out, a hidden object itself shows where it would be drawn).
std::string tree(Stage& s);
// Where a tap on the named object lands: the centre of its visible area on the stage (its hit
// area's, when it has one), within the visible part of the stage. False with a message when
// the path names nothing, names a hidden object (or one under a hidden parent), or an object
// with no visible area there.
bool tapPoint(Stage& s, const std::string& path, Point* at, std::string* error);

// Makes the renderer, so text measures with its fonts before the app is built.
void prepareRendering();

// The visible area drawn into premultiplied ARGB pixels (kept by the renderer
// until the next call): a new drawing (`fresh`), or the last one again while
// the stage shows nothing new. Null with a message when the renderer gave no
// frame of the visible area.
const RenderedFrame* render(Stage& s, StageSize visible, bool* fresh, std::string* error);
bool writePng(Stage& s, StageSize visible, const std::string& path, std::string* error);

}  // namespace rt::host_detail
