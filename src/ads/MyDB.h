#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace rt {
class HttpRequest;
}
class MyFileObject;

// The install report: tells the maker's server once that the app was installed and records
// in the main store (`install` 1, flushed) that it did. Only an answer with a 2xx status
// counts; any other outcome leaves `install` 0, so the next start sends it again. No retry
// within a run.
class MyDB {
 public:
  MyDB() = default;
  ~MyDB();
  MyDB(const MyDB&) = delete;
  MyDB& operator=(const MyDB&) = delete;

  void _install(const std::string& domain, const std::string& appPrefix,
                std::shared_ptr<MyFileObject> so, int os);
  // The report's address; "" for a host that is not a plain host[:port].
  static std::string installAddress(const std::string& host, const std::string& prefix, int ram,
                                    int os);
  // A report was sent in this run (answered or not).
  bool sent() const { return sent_; }

 private:
  void done();
  std::weak_ptr<MyFileObject> so_;
  std::shared_ptr<rt::HttpRequest> request_;
  std::vector<rt::ScopedListener> listeners_;
  bool sent_ = false;
};

// Asks the maker's server for the address of a movie. This game makes one and never asks.
class MyMovie {
 public:
  MyMovie() = default;
  ~MyMovie();
  MyMovie(const MyMovie&) = delete;
  MyMovie& operator=(const MyMovie&) = delete;

  void _get_movie_url(const std::string& domain, int appID);
  static std::string movieAddress(const std::string& host, int ram, int appID);

  std::string movie_url;

 private:
  std::shared_ptr<rt::HttpRequest> request_;
  std::vector<rt::ScopedListener> listeners_;
};
