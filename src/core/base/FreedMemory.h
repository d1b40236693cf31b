#pragma once

namespace quillbrook {

// Hands the pages the allocator keeps free after a large, short-lived piece of work back to the
// system. The C library keeps freed memory inside its heap for later allocations, so a process
// that once parsed a large text stays that large until it ends. Costs about 80 ms per GB freed;
// meant for after a rare large piece of work, not for every step.
void returnFreedMemory();

} // namespace quillbrook
