#pragma once

// One GEOS context for one computation, never shared between threads, and
// the owner of the geometries made in it.

#include <geos_c.h>

#include <memory>

namespace App::Geometry {

class GeosContext {
public:
    GeosContext() : handle_(GEOS_init_r()) {}
    ~GeosContext() { GEOS_finish_r(handle_); }
    GeosContext(const GeosContext&) = delete;
    GeosContext& operator=(const GeosContext&) = delete;

    GEOSContextHandle_t handle() const { return handle_; }

    // Owns a geometry of this context.
    struct Deleter {
        GEOSContextHandle_t handle;
        void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(handle, g); }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;
    Geometry own(GEOSGeometry* g) const { return Geometry(g, Deleter{handle_}); }

private:
    GEOSContextHandle_t handle_;
};

}  // namespace App::Geometry
