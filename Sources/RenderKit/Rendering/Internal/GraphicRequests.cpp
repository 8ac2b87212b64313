#include "RenderKit/Rendering/Internal/GraphicRequests.h"

namespace RenderKit {

GraphicRequests::GraphicRequests(const Composer& composer)
    : courier_("Tessary graphic asks", slots,
               [&composer](Request& request) { composer.warmShown(*request.plan, request.time); }) {
}

void GraphicRequests::ask(const std::shared_ptr<const StreamBase::RenderPlan>& plan,
                          const StreamBase::FrameTime& time) {
  // The request shares the plan; when the ring is full nothing is made or let go here.
  courier_.send(Request{plan, time});
}

}  // namespace RenderKit
