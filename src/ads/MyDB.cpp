#include "ads/MyDB.h"

#include "ads/ServerText.h"
#include "platform/device/Random.h"
#include "platform/net/HttpEvent.h"
#include "platform/net/HttpRequest.h"
#include "state/MyFileObject.h"

std::string MyDB::installAddress(const std::string& host, const std::string& prefix, int ram,
                                 int os) {
  return "http://" + host + "/install/" + prefix + "_install.php?ram=" + std::to_string(ram) +
         "&os=" + std::to_string(os);
}

void MyDB::_install(const std::string& host, const std::string& prefix,
                    std::shared_ptr<MyFileObject> so, int os) {
  if (host.empty() || !ServerText::isPlainHost(host) || sent()) return;
  request_ = std::make_shared<rt::HttpRequest>();
  std::weak_ptr<MyFileObject> store = so;
  done_ = request_->addEventListener(rt::Event::COMPLETE, [store](rt::Event&) {
    if (auto s = store.lock()) {
      s->data.set("install", 1);
      s->flush();
    }
  });
  failed_ = request_->addEventListener(rt::HttpEvent::IO_ERROR, [](rt::Event&) {});
  request_->load(installAddress(host, prefix, rt::randomInt(1, 1000), os));
}
