/*
 * Builds a small hierarchy, with Circle and Square both deriving from Shape and Shape from
 * CObject, and checks the runtime class data that the macros attach to it. The tests look classes
 * up by name, create objects from them, walk the base chain and cast down with a check. The three
 * classes differ in what their macros provide: type information alone, a factory, or a factory
 * plus a schema.
 */
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Shape : public CObject {
    // Type information without a factory, which is why CreateObject on this class must return
    // null.
    DECLARE_DYNAMIC(Shape)
};
IMPLEMENT_DYNAMIC(Shape, CObject)

class Circle : public Shape {
    DECLARE_DYNCREATE(Circle)
};
IMPLEMENT_DYNCREATE(Circle, Shape)

class Square : public Shape {
    DECLARE_SERIAL(Square)
};

} // namespace

// Archive.h is not part of this library; the extraction operator is only declared here.
CObject* Square::CreateObject() { return new Square; }
// Supplies schema and factory by hand. The schema is 4 combined with the VERSIONABLE_SCHEMA flag,
// and m_wSchema must keep both parts.
LUMIVAULT_IMPLEMENT_RUNTIMECLASS(Square, Shape, VERSIONABLE_SCHEMA | 4, Square::CreateObject)

namespace {

TEST(ObjectTest, KindOfFollowsTheBaseChain)
{
    Circle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(Circle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(Shape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    // Square is a sibling: it shares the base Shape but is not on Circle's own chain.
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(Square)));
    EXPECT_EQ(circle.GetRuntimeClass(), RUNTIME_CLASS(Circle));
}

TEST(ObjectTest, ClassesAreFoundByNameAndCreated)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("Circle");
    ASSERT_EQ(pClass, RUNTIME_CLASS(Circle));
    EXPECT_EQ(CRuntimeClass::FromName(u"Circle"), RUNTIME_CLASS(Circle));
    // CreateObject returns a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<CObject> object(pClass->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(Circle));

    EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
    // The cast selects the narrow overload, because FromName also accepts UTF-16 text.
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
    // A class without a factory gives nothing.
    EXPECT_EQ(RUNTIME_CLASS(Shape)->CreateObject(), nullptr);
}

TEST(ObjectTest, OnlySerialClassesAreSerializable)
{
    const struct {
        CRuntimeClass* pClass;
        bool serializable;
    } cases[] = {
        {RUNTIME_CLASS(CObject), false},
        {RUNTIME_CLASS(Shape), false},
        {RUNTIME_CLASS(Circle), false},
        {RUNTIME_CLASS(Square), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pClass->IsSerializable() != FALSE, c.serializable) << c.pClass->m_lpszClassName;
    EXPECT_EQ(RUNTIME_CLASS(Square)->m_wSchema, VERSIONABLE_SCHEMA | 4);
}

TEST(ObjectTest, DowncastsCheckTheClass)
{
    Circle circle;
    Square square;
    CObject* pCircle = &circle;
    CObject* pSquare = &square;
    EXPECT_EQ(DYNAMIC_DOWNCAST(Shape, pCircle), &circle);
    // A failed check yields null instead of a wrongly typed pointer, and a null input stays null.
    EXPECT_EQ(DYNAMIC_DOWNCAST(Circle, pSquare), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(Circle, static_cast<CObject*>(nullptr)), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(Square, pSquare), &square);
}

} // namespace
