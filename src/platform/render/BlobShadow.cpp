/*
 * Registers each shadow from construction to destruction, so that All() gives a renderer the live
 * ones without ownership.
 */
#include "platform/render/BlobShadow.h"

#include "platform/render/Registry.h"

BlobShadow::BlobShadow(float radius, float opacity) : Radius(radius), Opacity(opacity) {
    Registry<BlobShadow>::Add(this);
}

BlobShadow::~BlobShadow() { Registry<BlobShadow>::Remove(this); }

const std::vector<BlobShadow*>& BlobShadow::All() { return Registry<BlobShadow>::List(); }
