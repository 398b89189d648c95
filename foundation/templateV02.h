// The container module: linked lists (T_List, T_List_Save), stacks of copies
// (T_Stack_Save), sorted trees (T_Tree, T_Tree_Save) and tree lists
// (T_Tree_List_Save with Tree_List_Node).
//
// The containers call the element protocol directly through the template
// parameter; a member that is never called is never instantiated, so an element
// class needs only what its containers' used members call:
//   int  Compare1(const T& other, int key)        0 before, 1 equal, 2 after
//   int  Data_Change(int code, const std::string& line)   1: the element is complete
//   void print_header(int mode, std::ostream& out, A aux)
//   void print1(int mode, std::ostream& out, int n, C* container, A aux, int count)
//   void list_process1(int mode, T_List<T>& target, A a, B b, C c)
//   void Set_Title(Table* table)
//   T&   Data_Copy(const T& source)      (operator= is used when the class has none)
//   std::string Make_Line()              the line a table save appends; empty: none
//   void Get_info(T& source, char mode, const std::string& path)
// Elements are handed over as pointers, lists and trees as references.
//
// Each family has its own header (template_lists.h, template_trees.h,
// template_tree_lists.h); this one brings in all three. No container header
// brings in file I/O: the table-file reading and appending is in templateV02.cpp.
#pragma once
#include "foundation/template_lists.h"
#include "foundation/template_tree_lists.h"
#include "foundation/template_trees.h"
