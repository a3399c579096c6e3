# The case dialog "Выбор данных" (Qt); the calculation and the report stay free of Qt.
add_library(sorvel2_casedlg STATIC
  ${CMAKE_CURRENT_LIST_DIR}/CaseUnit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseUnit.h
)
target_include_directories(sorvel2_casedlg PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sorvel2_casedlg PUBLIC sorvel2_data Qt6::Widgets PRIVATE window_text sorvel_guide_section)
