/* x[i] reads through GETAT and x[i] = v writes through SETAT, found along the lineage */
g = ^^Grid
g[2] = 'two'
say g[1] g[2]
h = ^^GridLogged
h[3] = 'three'
say h[3] h[1+2]
