// The Vercel refresh road.
#include "app/model/AppModel.h"

#include "core/vercel/VercelClient.h"

namespace quillbrook {

void AppModel::refreshVercel(bool) {}

} // namespace quillbrook
