# The holders of a program's memory at its peak, from a massif run with
# --pages-as-heap=yes (valgrind): the mapped pages of the detailed snapshot of
# most bytes (the end's give-back of free slabs left out: it maps again what
# was mapped), each charged to the first frame on its way up that is not an
# allocator (mmap, malloc, the node pool's slabs, operator new, the standard
# containers' growth), summed by that frame, the largest LIMIT of them.
#
#   awk -v limit=12 -f bench/massif_holders.awk massif.out massif.out
#
# Pass 1 (FNR==NR): choose the detailed snapshot of most bytes that is not the end's give-back.
FNR == NR {
    if ($0 ~ /^snapshot=/) { snap = substr($0, 10) }
    else if ($0 ~ /^mem_heap_B=/) { bytes[snap] = substr($0, 12) + 0 }
    else if ($0 ~ /^heap_tree=(detailed|peak)/) { detailed[snap] = 1 }
    else if ($0 ~ /Give_Back/) { giveback[snap] = 1 }
    next
}
FNR == 1 {
    best = ""
    for (s in detailed) if (!(s in giveback) && (best == "" || bytes[s] > bytes[best])) best = s
    total = bytes[best]
}
/^snapshot=/ { in_best = (substr($0, 10) == best); next }
in_best && /^ *n[0-9]+: / {
    match($0, /^ */); depth = RLENGTH
    line = $0; sub(/^ *n[0-9]+: /, "", line)
    b = line; sub(/ .*/, "", b); b += 0
    desc = line; sub(/^[0-9]+ /, "", desc); sub(/^0x[0-9A-Fa-f]+: /, "", desc)
    if (skip_below >= 0 && depth > skip_below) next
    skip_below = -1
    name = desc; sub(/ \(.*$/, "", name)
    if (depth == 0 || name ~ /^(mmap|mremap|brk|sbrk|malloc|calloc|realloc|sysmalloc.*|_int_.*|New_Region|New_Slab|node_pool_detail::.*|Take|Allocate|operator new.*|Ordinary_New|New_Nothrow|\(anonymous namespace\)::New\(unsigned long\)|allocate|_M_.*|reserve|resize|push_back|emplace_back|std::.*|__gnu_cxx::.*|make_unique.*|.*[Ll]arge_[Pp]age.*)$/ || desc ~ /\(in \// || desc ~ /\((stl_[a-z_]*|new_allocator|alloc_traits|allocator|basic_string|vector|unique_ptr|hashtable[a-z_]*)\.(h|tcc):/) next
    held[desc] += b
    skip_below = depth
}
END {
    printf "  %.0f KB mapped at the chosen snapshot (%s of the massif run), held by:\n", total / 1024, best
    n = 0
    for (d in held) order[++n] = d
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (held[order[j]] > held[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
    for (i = 1; i <= n && i <= limit; i++) printf "    %5.1f %%  %9.0f KB  %s\n", 100 * held[order[i]] / total, held[order[i]] / 1024, substr(order[i], 1, 140)
}
