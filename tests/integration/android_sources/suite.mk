# A GoogleTest suite of Android's own *_test.cpp files, run by debian/rules'
# environment as the .mk files are: each file compiled on its own (one that
# fails leaves its log, and is reported by the leg), then those that built
# linked into OUT with LIBS.
# usage: make -f suite.mk OUT=PROGRAM DIR=FOLDER FILES='A.cpp B.cpp' FLAGS=... LIBS=...
OBJ := $(patsubst %.cpp,$(OUT).o/%.o,$(FILES))

$(OUT): $(OBJ)
	$(CXX) -o $@ $(wildcard $(OBJ)) $(LDFLAGS) $(LIBS)

$(OUT).o/%.o: $(DIR)/%.cpp
	@mkdir -p $(@D)
	$(CXX) -c -o $@ $< $(CPPFLAGS) $(CXXFLAGS) $(FLAGS) >$@.log 2>&1 || { rm -f $@; true; }
