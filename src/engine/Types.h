// The engine's value types and containers: vertex, vertex2D, rotation, area, and the templates list,
// dlist, array, matrix and hash. Nothing here is thread-safe: indexed access on a list moves a cursor
// stored inside the list, so even reads change the container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

// ---------------------------------------------------------------------------------------------------
// Value types
// ---------------------------------------------------------------------------------------------------

// A point or direction of three floats; arithmetic is component-wise.
struct vertex
{
    float x = 0.0f; // horizontal component
    float y = 0.0f; // vertical component
    float z = 0.0f; // depth component

    // All zero.
    constexpr vertex() = default;
    // The given components.
    constexpr vertex(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

    // Parses "x,y,z" (numbers by atof); components the text does not reach keep their values; null
    // text changes nothing. The text is only read.
    vertex& operator=(const char* text);

    // Component-wise sum.
    vertex operator+(const vertex& v) const { return vertex(x + v.x, y + v.y, z + v.z); }
    // Component-wise difference.
    vertex operator-(const vertex& v) const { return vertex(x - v.x, y - v.y, z - v.z); }
    // Negation.
    vertex operator-() const { return vertex(-x, -y, -z); }
    // Component-wise product with a scale vertex.
    vertex operator*(const vertex& v) const { return vertex(x * v.x, y * v.y, z * v.z); }
    // Product with a scalar.
    vertex operator*(float s) const { return vertex(x * s, y * s, z * s); }
    // Division by a scalar; a zero divisor gives (0, 0, 0).
    vertex operator/(float d) const;
    // Component-wise division; a component whose divisor is zero becomes 0.
    vertex operator/(const vertex& d) const;

    // In-place sum.
    vertex& operator+=(const vertex& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    // In-place difference.
    vertex& operator-=(const vertex& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    // In-place component-wise product.
    vertex& operator*=(const vertex& v)
    {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        return *this;
    }
    // In-place product with a scalar.
    vertex& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // In-place division by a scalar (a zero divisor gives (0, 0, 0)).
    vertex& operator/=(float d) { return *this = *this / d; }
    // In-place component-wise division (a zero divisor component gives 0).
    vertex& operator/=(const vertex& d) { return *this = *this / d; }

    // Exact component equality.
    bool operator==(const vertex& v) const { return x == v.x && y == v.y && z == v.z; }

    // Length (computed in double precision).
    float Length() const;
    // Scales to unit length; a zero vector is left unchanged. Returns the vertex itself.
    vertex& Normalize();
};

// Scalar times vertex.
inline vertex operator*(float s, const vertex& v)
{
    return v * s;
}

// A texture coordinate pair.
struct vertex2D
{
    float x = 0.0f; // horizontal texture coordinate (u)
    float y = 0.0f; // vertical texture coordinate (v)

    // All zero.
    constexpr vertex2D() = default;
    // The given coordinates.
    constexpr vertex2D(float ax, float ay) : x(ax), y(ay) {}
    // Exact equality.
    bool operator==(const vertex2D& v) const { return x == v.x && y == v.y; }
};

// A rotation by an angle in degrees about an axis; the identity is angle 0 about (0, 0, 0).
struct rotation
{
    float angle = 0.0f; // degrees
    vertex axis;        // rotation axis (assumed unit length, or zero for the identity)

    // The identity.
    constexpr rotation() = default;
    // The given angle about the given axis.
    constexpr rotation(float a, const vertex& ax) : angle(a), axis(ax) {}

    // Composes r after this rotation (quaternion product this * r).
    rotation& operator*=(const rotation& r);
    // The composition this * r.
    rotation operator*(const rotation& r) const
    {
        rotation t = *this;
        t *= r;
        return t;
    }

    // Parses a list such as "90x,45y": each component a number followed by an axis letter (lowercase
    // x, y or z), composed left to right from the identity. A component without a letter uses the
    // previous component's axis. Null text changes nothing. The text is only read.
    rotation& operator=(const char* text);
};

// A box given by its minimum and maximum corner; a new box is all zero.
struct area
{
    vertex min; // minimum corner
    vertex max; // maximum corner

    // All six values zero.
    constexpr area() = default;
    // The given corners.
    constexpr area(const vertex& lo, const vertex& hi) : min(lo), max(hi) {}
    // The centre of the box.
    vertex Mid() const { return vertex((min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2); }
};

// The visible area in virtual units: x 2.6666665, y 2.0, z 100.0.
extern vertex WindowVirtualSize;

// ---------------------------------------------------------------------------------------------------
// list: singly linked, with a cursor that makes ascending indexed loops cost one step per item
// ---------------------------------------------------------------------------------------------------

// A singly linked list. Users read `count`, `head.next` (first item node) and `last` directly.
template <class T> class list
{
  public:
    // One node: its position in the list (-1 for the head), the next node and the value.
    struct node
    {
        int index = -1;       // position 0..count-1; -1 for the head
        node* next = nullptr; // next node, null at the end
        T value{};            // the item (unused in the head)
    };

    node head;            // embedded head node; head.next is the first item
    node* cursor = &head; // node last reached by indexed access or appending
    node* last = &head;   // last node (the head when empty)
    uint32_t count = 0;   // number of item nodes

    // An empty list.
    list() = default;
    // A deep copy of another list.
    list(const list& o) { CopyFrom(o); }
    // Takes over another list's nodes, leaving it empty.
    list(list&& o) noexcept { MoveFrom(o); }
    // Replaces the items with copies of another list's.
    list& operator=(const list& o)
    {
        if (this != &o)
        {
            DeleteAll();
            CopyFrom(o);
        }
        return *this;
    }
    // Replaces the items with another list's nodes.
    list& operator=(list&& o) noexcept
    {
        if (this != &o)
        {
            DeleteAll();
            MoveFrom(o);
        }
        return *this;
    }
    // Frees every node.
    ~list() { DeleteAll(); }

    // Appends a default-valued item and returns it for the caller to fill in.
    T& New()
    {
        node* n = new node;
        return Append(n);
    }
    // Appends a copy of value and returns the stored item.
    T& New(const T& value)
    {
        node* n = new node;
        n->value = value;
        return Append(n);
    }

    // Item i (0 <= i < count; not checked). Moves the cursor.
    T& operator[](int i)
    {
        if (cursor->index > i) cursor = head.next;
        while (cursor->index < i)
            cursor = cursor->next;
        return cursor->value;
    }

    // Removes item i (0 <= i < count; not checked), renumbering the items after it. A pointer value is
    // not deleted. The cursor returns to the head.
    void Delete(int i)
    {
        node* prev = &head;
        for (int k = 0; k < i; ++k)
            prev = prev->next;
        node* victim = prev->next;
        prev->next = victim->next;
        if (victim == last) last = prev;
        delete victim;
        --count;
        for (node* n = prev->next; n; n = n->next)
            --n->index;
        cursor = &head;
    }

    // Removes every item.
    void DeleteAll()
    {
        node* n = head.next;
        while (n)
        {
            node* next = n->next;
            delete n;
            n = next;
        }
        head.next = nullptr;
        cursor = last = &head;
        count = 0;
    }

    // Number of items.
    uint32_t Count() const { return count; }
    // First item node, null when empty.
    node* First() const { return head.next; }
    // Last node (the head when empty).
    node* Last() const { return last; }

  private:
    // Links n after the last node.
    T& Append(node* n)
    {
        n->index = last->index + 1;
        last->next = n;
        last = cursor = n;
        ++count;
        return n->value;
    }
    // Appends copies of o's items (this list is empty).
    void CopyFrom(const list& o)
    {
        for (const node* n = o.head.next; n; n = n->next)
            New(n->value);
        cursor = &head;
    }
    // Takes o's nodes (this list is empty).
    void MoveFrom(list& o) noexcept
    {
        head.next = o.head.next;
        count = o.count;
        last = o.last == &o.head ? &head : o.last;
        cursor = &head;
        o.head.next = nullptr;
        o.cursor = o.last = &o.head;
        o.count = 0;
    }
};

// ---------------------------------------------------------------------------------------------------
// dlist: doubly linked with an end sentinel
// ---------------------------------------------------------------------------------------------------

// One node of a dlist.
template <class T> struct dnode
{
    dnode* next = nullptr;     // following node (null for the end node)
    dnode* previous = nullptr; // preceding node (null for the head)
    T value{};                 // the item (unused in the head and end nodes)

    // Makes a new node linked immediately before this one and returns its value. On the end node this
    // appends; on an item it inserts before the item.
    T& New()
    {
        dnode* n = new dnode;
        n->next = this;
        n->previous = previous;
        if (previous) previous->next = n;
        previous = n;
        return n->value;
    }
    // Unlinks this item node and frees it (never call on a head or end node).
    void Delete()
    {
        if (previous) previous->next = next;
        if (next) next->previous = previous;
        delete this;
    }
};

// A doubly linked list: itself the head node, followed by the end node. Iterate from head.next (the
// list's own `next`) up to, not including, &end.
template <class T> class dlist : public dnode<T>
{
  public:
    dnode<T> end; // end sentinel

    // Empty: head.next = &end, end.previous = head.
    dlist()
    {
        this->next = &end;
        this->previous = nullptr;
        end.next = nullptr;
        end.previous = this;
    }
    dlist(const dlist&) = delete;
    dlist& operator=(const dlist&) = delete;
    // Frees every item node.
    ~dlist() { DeleteAll(); }

    // First item node, or &end when empty.
    dnode<T>* First() { return this->next; }
    // The end sentinel.
    dnode<T>* End() { return &end; }
    // Appends an item and returns its value.
    T& Append() { return end.New(); }
    // True when there are no items.
    bool Empty() const { return this->next == &end; }
    // Removes every item.
    void DeleteAll()
    {
        dnode<T>* n = this->next;
        while (n && n != &end)
        {
            dnode<T>* nx = n->next;
            delete n;
            n = nx;
        }
        this->next = &end;
        end.previous = this;
    }
};

// ---------------------------------------------------------------------------------------------------
// array and matrix
// ---------------------------------------------------------------------------------------------------

// A heap block of elements with its count.
template <class T> class array
{
  public:
    T* data = nullptr;  // first element, null when empty
    uint32_t count = 0; // number of elements

    // Empty.
    array() = default;
    // A deep copy.
    array(const array& o) { CopyFrom(o); }
    // Takes over another array's block.
    array(array&& o) noexcept : data(o.data), count(o.count)
    {
        o.data = nullptr;
        o.count = 0;
    }
    // Replaces the elements with copies of another array's.
    array& operator=(const array& o)
    {
        if (this != &o)
        {
            Delete();
            CopyFrom(o);
        }
        return *this;
    }
    // Replaces the elements with another array's block.
    array& operator=(array&& o) noexcept
    {
        if (this != &o)
        {
            Delete();
            data = o.data;
            count = o.count;
            o.data = nullptr;
            o.count = 0;
        }
        return *this;
    }
    // Frees the elements.
    ~array() { Delete(); }

    // Allocates n value-initialised elements (plain types are zeroed). Elements held before are not
    // released: call Delete first.
    void New(uint32_t n)
    {
        data = n ? new T[n]() : nullptr;
        count = n;
    }
    // Destroys and frees the elements; pointer null, count 0.
    void Delete()
    {
        delete[] data;
        data = nullptr;
        count = 0;
    }

    // Element i (not checked).
    T& operator[](uint32_t i) { return data[i]; }
    // Element i (not checked).
    const T& operator[](uint32_t i) const { return data[i]; }
    // Number of elements.
    uint32_t Count() const { return count; }

  private:
    // Copies o's elements into this empty array.
    void CopyFrom(const array& o)
    {
        New(o.count);
        for (uint32_t i = 0; i < count; ++i)
            data[i] = o.data[i];
    }
};

// The size given to matrix::New: row count first, elements per row second.
struct matrixCoord
{
    uint32_t rows = 0;    // number of rows
    uint32_t columns = 0; // elements per row

    // Zero by zero.
    constexpr matrixCoord() = default;
    // rows by columns.
    constexpr matrixCoord(uint32_t r, uint32_t c) : rows(r), columns(c) {}
};

// A table of rows, each an array of the same length.
template <class T> class matrix
{
  public:
    array<T>* data = nullptr; // row table, null when empty
    uint32_t rows = 0;        // number of rows
    uint32_t columns = 0;     // elements per row

    // Empty.
    matrix() = default;
    // A deep copy.
    matrix(const matrix& o) { CopyFrom(o); }
    // Replaces the rows with copies of another matrix's.
    matrix& operator=(const matrix& o)
    {
        if (this != &o)
        {
            Delete();
            CopyFrom(o);
        }
        return *this;
    }
    // Frees every row.
    ~matrix() { Delete(); }

    // Allocates size.rows rows of size.columns value-initialised elements.
    void New(const matrixCoord& size)
    {
        rows = size.rows;
        columns = size.columns;
        data = rows ? new array<T>[rows] : nullptr;
        for (uint32_t r = 0; r < rows; ++r)
            data[r].New(columns);
    }
    // Frees every row and the row table; both counts 0.
    void Delete()
    {
        for (uint32_t r = 0; r < rows && data; ++r)
            data[r].Delete();
        delete[] data;
        data = nullptr;
        rows = columns = 0;
    }

    // Row r (not checked).
    array<T>& operator[](uint32_t r) { return data[r]; }
    // Row r (not checked).
    const array<T>& operator[](uint32_t r) const { return data[r]; }

  private:
    // Copies o's rows into this empty matrix.
    void CopyFrom(const matrix& o)
    {
        New(matrixCoord(o.rows, o.columns));
        for (uint32_t r = 0; r < rows; ++r)
            data[r] = o.data[r];
    }
};

// ---------------------------------------------------------------------------------------------------
// hash: string-keyed table of 1000 buckets
// ---------------------------------------------------------------------------------------------------

// Size of a hash key field, terminator included: keys have at most HASH_KEY_SIZE - 1 characters.
constexpr size_t HASH_KEY_SIZE = 128;
// Number of buckets of a hash.
constexpr uint32_t HASH_BUCKETS = 1000;

// One entry of a hash: its key and value.
template <class T> struct hash_node
{
    char key[HASH_KEY_SIZE] = {}; // terminated key, at most 127 characters
    T value{};                    // the stored value
};

// The bucket of a key: the sum of its bytes taken as unsigned, modulo 1000.
uint32_t HashBucket(const char* key);

// A table from string keys to values. Of two entries with the same key, the first added is found.
template <class T> class hash
{
  public:
    list<hash_node<T>> buckets[HASH_BUCKETS]; // entries by bucket
    T missing{};                              // value returned for a key that is not present

    // Stores value under key and returns a pointer to the stored value. Duplicate keys are accepted
    // (lookups find the first). A null key, or one of 128 characters or more, is rejected: nothing is
    // stored and the result is null.
    T* New(const char* key, const T& value)
    {
        if (!key) return nullptr;
        size_t len = strnlen(key, HASH_KEY_SIZE);
        if (len >= HASH_KEY_SIZE) return nullptr;
        hash_node<T>& n = buckets[HashBucket(key)].New();
        memcpy(n.key, key, len + 1);
        n.value = value;
        return &n.value;
    }

    // The value of the first entry whose key equals key exactly, or the missing value.
    T operator[](const char* key)
    {
        T* v = Find(key);
        return v ? *v : missing;
    }

    // Pointer to the first entry's value for key, or null when absent.
    T* Find(const char* key)
    {
        if (!key || strnlen(key, HASH_KEY_SIZE) >= HASH_KEY_SIZE) return nullptr;
        list<hash_node<T>>& b = buckets[HashBucket(key)];
        for (int i = 0; i < (int)b.count; ++i)
            if (strcmp(b[i].key, key) == 0) return &b[i].value;
        return nullptr;
    }

    // Removes every entry.
    void DeleteAll()
    {
        for (auto& b : buckets)
            b.DeleteAll();
    }
};
