#include "net/net_stage.h"

ResultCode CNetStage::Create(int) {
  created = true;
  return kResultOk;
}

void CNetStage::Close() { created = false; }

CNetStage& NetStage() {
  static CNetStage stage;
  return stage;
}
