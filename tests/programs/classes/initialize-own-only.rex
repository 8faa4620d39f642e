/* Each level runs only the INITIALIZE its own class defines, once, also when the levels between
   it and the class created have none; BASE~INITIALIZE still runs the inherited one */
leaf = ^^InitLeaf
say '--'
middle = ^^InitMiddle
say '--'
leaf = ^^InitLeaf('again')
say '--'
orphan = ^^InitOrphan
say orphan~isinstanceofclass('InitNone')
say '--'
below = ^^InitBelow
