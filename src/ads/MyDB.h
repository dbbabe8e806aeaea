#pragma once

#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"

namespace rt {
class HttpRequest;
}
class MyFileObject;

// The install report: one request per start while the main store's `install` is 0.
class MyDB {
 public:
  MyDB() = default;
  MyDB(const MyDB&) = delete;
  MyDB& operator=(const MyDB&) = delete;

  // Sends the report (nothing while no host is set); on success writes `install` 1 and flushes.
  void _install(const std::string& host, const std::string& prefix,
                std::shared_ptr<MyFileObject> so, int os);
  // The report's address for a host, prefix, random number and system number.
  static std::string installAddress(const std::string& host, const std::string& prefix, int ram,
                                    int os);
  bool sent() const { return request_ != nullptr; }

 private:
  std::shared_ptr<rt::HttpRequest> request_;
  rt::ScopedListener done_;
  rt::ScopedListener failed_;
};
