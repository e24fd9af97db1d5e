#pragma once
// The whole serializer in one include: the format's kinds, the record descriptions, the typed and
// untyped passes, the run-time model, the wrappers and the shared managers.

#include "serializer/BufferPool.h"
#include "serializer/Codec.h"
#include "serializer/CodeGenerator.h"
#include "serializer/Containers.h"
#include "serializer/Deflate.h"
#include "serializer/ExtensibleBuffer.h"
#include "serializer/Marks.h"
#include "serializer/Model.h"
#include "serializer/ObjectPool.h"
#include "serializer/Reader.h"
#include "serializer/Serializer.h"
#include "serializer/Shared.h"
#include "serializer/TypeInfo.h"
#include "serializer/TypeModel.h"
#include "serializer/UncheckedList.h"
#include "serializer/UncheckedStack.h"
#include "serializer/Wrappers.h"
#include "serializer/Writer.h"
